#!/usr/bin/env bash
# verbosa-cli against hostile paths and input: writing to every kind of
# target, reading devices, pipes and huge files, characters that Windows-1251
# cannot hold, and a full disk. Each case checks the exit status, the message
# and that nothing good was lost.
source "$(dirname "$0")/lib.bash"

printf '{да|нет}' >"$WORK/t.txt"
GOOD_BYTES="$(printf '\xe4\xe0\r\n\r\n\xed\xe5\xf2\r\n\r\n' | od -An -tx1)"
kind_of() { stat -c %F "$1"; }

# --- -o by kind of target -------------------------------------------------
# missing / regular (mode kept) / read-only / symlink (link kept, its file
# replaced) / dangling symlink: all written, exit 0.
rm -f "$WORK/new.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off -o "$WORK/new.txt"
expect_eq "missing status" 0 "$STATUS"
expect_eq "missing bytes" "$GOOD_BYTES" "$(od -An -tx1 <"$WORK/new.txt")"

printf 'old' >"$WORK/regular.txt" && chmod 0640 "$WORK/regular.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off -o "$WORK/regular.txt"
expect_eq "regular status" 0 "$STATUS"
expect_eq "regular bytes" "$GOOD_BYTES" "$(od -An -tx1 <"$WORK/regular.txt")"
expect_eq "regular mode kept" 640 "$(stat -c %a "$WORK/regular.txt")"

printf 'old' >"$WORK/ro.txt" && chmod 0444 "$WORK/ro.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off -o "$WORK/ro.txt"
expect_eq "read-only status" 0 "$STATUS"
expect_eq "read-only bytes" "$GOOD_BYTES" "$(od -An -tx1 <"$WORK/ro.txt")"

printf 'old' >"$WORK/target.txt"
ln -s target.txt "$WORK/link.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off -o "$WORK/link.txt"
expect_eq "symlink status" 0 "$STATUS"
expect_eq "symlink stays a link" "symbolic link" "$(kind_of "$WORK/link.txt")"
expect_eq "symlink target written" "$GOOD_BYTES" "$(od -An -tx1 <"$WORK/target.txt")"

ln -s absent.txt "$WORK/dangling.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off -o "$WORK/dangling.txt"
expect_eq "dangling status" 0 "$STATUS"
expect_eq "dangling stays a link" "symbolic link" "$(kind_of "$WORK/dangling.txt")"
expect_eq "dangling target created" "$GOOD_BYTES" "$(od -An -tx1 <"$WORK/absent.txt")"

# A device is written in place and stays a device.
run_cli generate "$WORK/t.txt" --order -o /dev/null
expect_eq "/dev/null status" 0 "$STATUS"
expect_eq "/dev/null stays a device" "character special file" "$(kind_of /dev/null)"
run_cli generate "$WORK/t.txt" --order -o /dev/full
expect_eq "/dev/full status" 1 "$STATUS"
expect_match "/dev/full message" "не удалось записать файл /dev/full: нет места на диске" "$ERR"

# /dev/stdout when stdout is a pipe: the bytes go down the pipe.
expect_eq "/dev/stdout pipe" "$GOOD_BYTES" \
    "$("$CLI" generate "$WORK/t.txt" --order --autocorrect off -o /dev/stdout 2>/dev/null | od -An -tx1)"

# A FIFO: with a reader it receives the bytes; without one the write fails
# at once instead of waiting. Either way it stays a FIFO.
mkfifo "$WORK/fifo"
cat "$WORK/fifo" >"$WORK/from-fifo" &
reader=$!
sleep 0.2
run_cli generate "$WORK/t.txt" --order --autocorrect off -o "$WORK/fifo"
wait "$reader"
expect_eq "fifo status" 0 "$STATUS"
expect_eq "fifo bytes" "$GOOD_BYTES" "$(od -An -tx1 <"$WORK/from-fifo")"
expect_eq "fifo stays a fifo" "fifo" "$(kind_of "$WORK/fifo")"
run_cli generate "$WORK/t.txt" --order -o "$WORK/fifo"
expect_eq "idle fifo status" 1 "$STATUS"
expect_match "idle fifo message" "не удалось записать файл .*/fifo: никто не читает" "$ERR"
expect_eq "idle fifo stays a fifo" "fifo" "$(kind_of "$WORK/fifo")"

# A directory is an error; what it holds stays.
mkdir "$WORK/folder" && printf 'keep' >"$WORK/folder/inside.txt"
run_cli generate "$WORK/t.txt" --order -o "$WORK/folder"
expect_eq "directory status" 1 "$STATUS"
expect_match "directory message" "не удалось записать файл .*/folder: это папка" "$ERR"
expect_eq "directory kept" "keep" "$(cat "$WORK/folder/inside.txt")"

# No temporary file is left anywhere.
expect_eq "no temporary files" "" "$(find "$WORK" -name '*.verbosa-tmp-*')"

# --- reading --------------------------------------------------------------
for device in /dev/zero "$WORK/fifo"; do
    run_cli check "$device"
    expect_eq "check $device status" 1 "$STATUS"
    expect_match "check $device message" \
        "не удалось открыть файл .*: это не обычный файл \(устройство, канал или сокет\)" "$ERR"
done
run_cli check "$WORK/folder"
expect_match "check folder message" "не удалось открыть файл .*/folder: это папка" "$ERR"
head -c $((64 * 1024 * 1024 + 1)) /dev/zero >"$WORK/huge.txt"
run_cli check "$WORK/huge.txt"
expect_eq "huge template status" 1 "$STATUS"
expect_match "huge template message" "huge.txt: файл больше 64 МБ" "$ERR"
rm -f "$WORK/huge.txt"

# A project whose template is a FIFO, or a link to /dev/zero.
sed -n '/^<ZORProject>/p' "$(dirname "$0")/project.sh" | sed 's/\$1/0/; s/\$2/0/' >"$WORK/p.zor"
mkfifo "$WORK/p.txt"
run_cli generate --project "$WORK/p.zor"
expect_eq "fifo template project status" 1 "$STATUS"
expect_match "fifo template project message" "p.txt»: это не обычный файл" "$ERR"
rm -f "$WORK/p.txt" && ln -s /dev/zero "$WORK/p.txt"
run_cli generate --project "$WORK/p.zor"
expect_eq "/dev/zero template project status" 1 "$STATUS"
expect_match "/dev/zero template project message" "p.txt»: это не обычный файл" "$ERR"
rm -f "$WORK/p.txt" && printf '{ab|cd}' >"$WORK/p.txt"
run_cli generate --project "$WORK/p.zor" --separator ';'
expect_eq "the same project with a plain template" "Ab;Cd;" "$OUT"

# A project file over the cap is refused with a message that says so.
{ printf '<ZORProject>'; head -c $((32 * 1024 * 1024)) /dev/zero | tr '\0' ' '; printf '</ZORProject>'; } \
    >"$WORK/big.zor"
run_cli generate --project "$WORK/big.zor"
expect_eq "big project status" 1 "$STATUS"
expect_match "big project message" "big.zor»: файл больше 32 МБ" "$ERR"
rm -f "$WORK/big.zor"

# One big file included under many spellings of its name is read once; the
# expansion past the limit is its own fault with the limit in its message.
head -c $((9 * 1024 * 1024)) /dev/zero | tr '\0' 'a' >"$WORK/big.txt"
printf '#include "%s"\r\n#include "%s"\r\n' "$WORK/big.txt" "$WORK/.//big.txt" >"$WORK/inc.txt"
run_cli check "$WORK/inc.txt"
expect_eq "include limit status" 1 "$STATUS"
expect_match "include limit line" "^error 122 [0-9]+" "$OUT"
expect_match "include limit message" "не более 16 777 216 символов" "$ERR"
rm -f "$WORK/big.txt"

# --- encodings of result files ---------------------------------------------
printf 'µg и ωm.' >"$WORK/greek.txt"
run_cli generate "$WORK/greek.txt" --autocorrect off --separator '' -o "$WORK/enc.txt"
expect_eq "cp1251 loss status" 1 "$STATUS"
expect_match "cp1251 loss warning" "нельзя записать символов: 1 .*--encoding utf8" "$ERR"
expect_eq "cp1251 loss bytes" "$(printf '\xb5g \xe8 ?m.' | od -An -tx1)" "$(od -An -tx1 <"$WORK/enc.txt")"
run_cli generate "$WORK/greek.txt" --autocorrect off --separator '' -o "$WORK/enc.txt" --encoding utf8
expect_eq "utf8 file status" 0 "$STATUS"
expect_eq "utf8 file bytes" "µg и ωm." "$(cat "$WORK/enc.txt")"
run_cli generate "$WORK/greek.txt" --autocorrect off --separator '' --out-dir "$WORK/encdir" --encoding utf8
expect_eq "utf8 out-dir status" 0 "$STATUS"
expect_eq "utf8 out-dir bytes" "µg и ωm." "$(cat "$WORK/encdir/Result0000000.txt")"
run_cli generate "$WORK/greek.txt" --autocorrect off --separator '' --out-dir "$WORK/encdir"
expect_eq "cp1251 out-dir status" 1 "$STATUS"
expect_match "cp1251 out-dir warning" "нельзя записать символов: 1" "$ERR"
printf '{да}' >"$WORK/fits.txt"
run_cli generate "$WORK/fits.txt" -o "$WORK/fits-out.txt"
expect_eq "nothing lost status" 0 "$STATUS"
expect_eq "nothing lost, no warning" "total 1 attempts 1 accepted 1" "$ERR"

# --- a full disk (a small tmpfs, where this test may mount one) -------------
mkdir "$WORK/small"
if mount -t tmpfs -o size=64k tmpfs "$WORK/small" 2>/dev/null; then
    trap 'umount "$WORK/small" 2>/dev/null; rm -rf "$WORK"' EXIT
    printf '{да|нет}' >"$WORK/small/t.txt"
    run_cli generate "$WORK/small/t.txt" --order --autocorrect off -o "$WORK/small/out.txt"
    head -c $((200 * 1024)) /dev/zero | tr '\0' 'x' >"$WORK/wide.txt"
    run_cli generate "$WORK/wide.txt" -o "$WORK/small/out.txt"
    expect_eq "full disk status" 1 "$STATUS"
    expect_match "full disk message" "нет места на диске" "$ERR"
    expect_eq "full disk keeps the good file" "$GOOD_BYTES" "$(od -An -tx1 <"$WORK/small/out.txt")"
    expect_eq "full disk no temporary file" "" "$(find "$WORK/small" -name '*.verbosa-tmp-*')"

    # dedupe: copies that do not fit are failures, not skips.
    mkdir -p "$WORK/src" "$WORK/small/dst"
    head -c $((40 * 1024)) /dev/zero | tr '\0' 'a' >"$WORK/src/1.txt"
    head -c $((40 * 1024)) /dev/zero | tr '\0' 'b' >"$WORK/src/2.txt"
    printf 'same' >"$WORK/src/3.txt"
    printf 'same' >"$WORK/src/4.txt"
    run_cli dedupe "$WORK/src" "$WORK/small/dst" --yes
    expect_eq "dedupe full status" 1 "$STATUS"
    expect_eq "dedupe full summary" \
        $'Проверено файлов: 4, скопировано: 2, пропущено: 1, не записано: 1\n' "$OUT"
    expect_match "dedupe full message" "Не удалось записать файлов: 1 \(нет места на диске\)" "$ERR"
    umount "$WORK/small"
else
    echo "SKIP full disk: cannot mount a tmpfs here (needs root where mounts are allowed)"
fi

finish
