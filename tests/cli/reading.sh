#!/usr/bin/env bash
# verbosa-cli reading its input without misreading it: included files with
# any line break, include names beside the including file, UTF-16 and damaged
# UTF-8, and standard input bounded like a file.
source "$(dirname "$0")/lib.bash"

# --- Included files saved on Linux, nested three deep ------------------------
# The names are relative: each is found beside the file that names it, so the
# check works from any current folder.
mkdir -p "$WORK/proj/parts"
printf '#include "parts/one.txt"\n%%a%%%%b%%%%c%%%%const%%[1]' >"$WORK/proj/main.txt"
printf '#set %%a%% = A\n#include "two.txt"\n' >"$WORK/proj/parts/one.txt"
printf '#set %%b%% = B\r\n#include "three.txt"\r\n' >"$WORK/proj/parts/two.txt"
printf '#set %%c%% = C\r#const = {x}\r#const = {y}\r' >"$WORK/proj/parts/three.txt"
for folder in / "$WORK/proj/parts"; do
    (cd "$folder" && "$CLI" preprocess "$WORK/proj/main.txt" >"$WORK/out" 2>"$WORK/err")
    expect_eq "LF includes from $folder: status" 0 "$?"
    expect_eq "LF includes from $folder: text" $'{\r\n\r\n\r\nABCx|\r\n\r\n\r\nABCy}' \
        "$(cat "$WORK/out")"
    expect_eq "LF includes from $folder: messages" "" "$(cat "$WORK/err")"
done
# Old projects keep their parts in the current folder: still found there.
printf '#include "legacy.txt"\n' >"$WORK/proj/old.txt"
printf 'L' >"$WORK/legacy.txt"
(cd "$WORK" && "$CLI" preprocess proj/old.txt >"$WORK/out" 2>"$WORK/err")
expect_eq "include from the current folder" $'L\r' "$(cat "$WORK/out")"

# --- Encodings -------------------------------------------------------------
# UTF-16 with its byte-order mark, both byte orders ("{да|нет}").
printf '\xff\xfe{\0\x34\x04\x30\x04|\0\x3d\x04\x35\x04\x42\x04}\0' >"$WORK/le.txt"
printf '\xfe\xff\0{\x04\x34\x04\x30\0|\x04\x3d\x04\x35\x04\x42\0}' >"$WORK/be.txt"
for f in le be; do
    run_cli generate "$WORK/$f.txt" --order --autocorrect off --separator ' '
    expect_eq "UTF-16 $f status" 0 "$STATUS"
    expect_eq "UTF-16 $f text" "да нет " "$OUT"
done

# UTF-8 with one bad byte: the rest stays UTF-8, the bad byte becomes U+FFFD,
# and a warning names the file and the offset.
printf 'привет\xff{мир|свет}' >"$WORK/bad.txt"
run_cli preprocess "$WORK/bad.txt"
expect_eq "damaged UTF-8 status" 0 "$STATUS"
expect_eq "damaged UTF-8 text" "привет�{мир|свет}" "$OUT"
expect_eq "damaged UTF-8 warning" \
    "verbosa-cli: файл $WORK/bad.txt: байты, недопустимые в UTF-8, заменены знаком «�» (первый — по смещению 12)" \
    "$ERR"
# The same in an included file: the warning names that file.
printf '#include "bad.txt"\n' >"$WORK/outer.txt"
run_cli check "$WORK/outer.txt"
expect_eq "damaged include status" 0 "$STATUS"
expect_match "damaged include warning" "файл $WORK/bad.txt: байты, недопустимые в UTF-8" "$ERR"
# Windows-1251 without multi-byte look-alikes stays Windows-1251, silently.
printf '\xe4\xe0 \xab\xd0\xc6\xc4\xbb' >"$WORK/cp.txt"
run_cli preprocess "$WORK/cp.txt"
expect_eq "cp1251 text" "да «РЖД»" "$OUT"
expect_eq "cp1251 no warning" "" "$ERR"

# --- Standard input --------------------------------------------------------
# "-" names standard input; it is bounded like a file (64 MB), with the same
# reason in the message.
printf '{a|b}' | "$CLI" check - >"$WORK/out" 2>"$WORK/err"
expect_eq "check - status" 0 "$?"
expect_eq "check - line" "ok 2" "$(cat "$WORK/out")"
too_big="verbosa-cli: не удалось прочитать стандартный ввод: файл больше 64 МБ"
for command in "autocorrect" "check -" "preprocess -" "generate -" "synonyms - --no-standard --no-recent"; do
    # shellcheck disable=SC2086
    timeout 120 "$CLI" $command </dev/zero >"$WORK/out" 2>"$WORK/err"
    expect_eq "$command < /dev/zero: status" 1 "$?"
    expect_eq "$command < /dev/zero: message" "$too_big" "$(head -n 1 "$WORK/err")"
    expect_eq "$command < /dev/zero: output" "" "$(cat "$WORK/out")"
done
head -c $((64 * 1024 * 1024 + 1)) /dev/zero | tr '\0' 'a' | "$CLI" autocorrect >"$WORK/out" 2>"$WORK/err"
expect_eq "autocorrect of 64 MB + 1 status" 1 "$?"
expect_eq "autocorrect of 64 MB + 1 message" "$too_big" "$(cat "$WORK/err")"
# The answer to dedupe's question is read within the same bound.
mkdir -p "$WORK/src" "$WORK/dst"
printf 'x' >"$WORK/src/a.txt"
printf 'y' >"$WORK/dst/b.txt"
timeout 120 "$CLI" dedupe "$WORK/src" "$WORK/dst" </dev/zero >"$WORK/out" 2>"$WORK/err"
expect_eq "dedupe answer from /dev/zero: status" 1 "$?"
expect_match "dedupe answer from /dev/zero: message" "файл больше 64 МБ" "$(cat "$WORK/err")"
expect_eq "dedupe answer from /dev/zero: nothing copied" "b.txt" "$(ls "$WORK/dst")"

finish
