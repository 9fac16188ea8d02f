#!/usr/bin/env bash
# verbosa-cli dedupe: copying unique texts, folder faults, the question
# before writing into a non-empty folder, usage errors.
source "$(dirname "$0")/lib.bash"

SRC=$WORK/src
DST=$WORK/dst
reset_folders() {
    rm -rf "$SRC" "$DST"
    mkdir -p "$SRC" "$DST"
}

# Equal texts: only the first by name is copied.
reset_folders
printf 'same' >"$SRC/c.txt"
printf 'same' >"$SRC/a.txt"
printf 'other' >"$SRC/b.txt"
mkdir "$SRC/inner" && printf 'inner' >"$SRC/inner/x.txt"
run_cli dedupe "$SRC" "$DST"
expect_eq "exact status" 0 "$STATUS"
expect_eq "exact summary" $'Проверено файлов: 3, скопировано: 2, пропущено: 1\n' "$OUT"
expect_eq "exact copies" "a.txt b.txt" "$(cd "$DST" && echo *)"

# Shingles: the second text shares 2 of its 4 shingles (50 % > 20 %).
reset_folders
printf 'Мы любим вкусный чай с лимоном.' >"$SRC/1.txt"
printf 'Мы любим вкусный кофе с молоком!' >"$SRC/2.txt"
printf '' >"$SRC/3.txt"
run_cli dedupe "$SRC" "$DST" --method shingles --shingle-length 2 --percent 20
expect_eq "shingles status" 0 "$STATUS"
expect_eq "shingles copies" "1.txt" "$(cd "$DST" && echo *)"
rm -f "$DST"/*
run_cli dedupe "$SRC" "$DST" --method shingles --shingle-length 2 --percent 50
expect_eq "50 is not above 50" "1.txt 2.txt" "$(cd "$DST" && echo *)"

# Copies are byte for byte (Windows-1251 here).
reset_folders
printf '\xcf\xf0\xe8\xe2\xe5\xf2\r\n' >"$SRC/cp.txt"
run_cli dedupe "$SRC" "$DST"
expect_eq "byte copy" "$(od -An -tx1 "$SRC/cp.txt")" "$(od -An -tx1 "$DST/cp.txt")"

# Folder faults: the messages with the folder refused and why, status 1,
# nothing written.
reset_folders
printf 'x' >"$SRC/a.txt"
run_cli dedupe "$WORK/missing" "$DST"
expect_eq "bad source status" 1 "$STATUS"
expect_eq "bad source message" \
    "Некорректная исходная папка: $WORK/missing (нет такого файла или папки)" "$ERR"
run_cli dedupe "$SRC" "$WORK/missing/deeper"
expect_eq "bad destination status" 1 "$STATUS"
expect_eq "bad destination message" \
    "Некорректная папка назначения: $WORK/missing/deeper (нет такого файла или папки)" "$ERR"
expect_eq "no parent made" "no" "$([[ -e $WORK/missing ]] && echo yes || echo no)"
printf 'x' >"$WORK/plain"
run_cli dedupe "$SRC" "$WORK/plain"
expect_eq "file as destination message" \
    "Некорректная папка назначения: $WORK/plain (это не папка)" "$ERR"
rm "$WORK/plain"
run_cli dedupe "$SRC" "$SRC/"
expect_eq "same folder status" 1 "$STATUS"
expect_eq "same folder message" "Ошибка: исходная папка совпадает с папкой назначения." "$ERR"
expect_eq "nothing written" "" "$(ls "$DST")"

# A non-empty destination: asked on stdin; no leaves it untouched.
reset_folders
printf 'new' >"$SRC/a.txt"
printf 'old' >"$DST/a.txt"
"$CLI" dedupe "$SRC" "$DST" <<<"н" >"$WORK/out" 2>"$WORK/err"
expect_eq "declined status" 1 "$?"
expect_eq "declined keeps the file" "old" "$(cat "$DST/a.txt")"
grep -q "Папка назначения не пуста" "$WORK/err" || fail "question text"
"$CLI" dedupe "$SRC" "$DST" </dev/null >"$WORK/out" 2>"$WORK/err"
expect_eq "no answer status" 1 "$?"
expect_eq "no answer keeps the file" "old" "$(cat "$DST/a.txt")"
"$CLI" dedupe "$SRC" "$DST" <<<"да" >"$WORK/out" 2>"$WORK/err"
expect_eq "accepted status" 0 "$?"
expect_eq "accepted replaces the file" "new" "$(cat "$DST/a.txt")"
printf 'old' >"$DST/a.txt"
run_cli dedupe "$SRC" "$DST" --yes </dev/null
expect_eq "--yes status" 0 "$STATUS"
expect_eq "--yes replaces the file" "new" "$(cat "$DST/a.txt")"

# Usage errors.
for args in "dedupe" "dedupe $SRC" "dedupe $SRC $DST extra" "dedupe $SRC $DST --method fuzzy" \
            "dedupe $SRC $DST --percent 0" "dedupe $SRC $DST --shingle-length 100" \
            "dedupe $SRC $DST --percent" "dedupe $SRC $DST --bogus"; do
    # shellcheck disable=SC2086
    run_cli $args
    expect_eq "usage error: '$args'" 2 "$STATUS"
    [[ -n "$ERR" ]] || fail "usage message for '$args'"
done

finish
