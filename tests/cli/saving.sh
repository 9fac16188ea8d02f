#!/usr/bin/env bash
# Saving without loss: a run without texts keeps the old results, an
# interrupted run leaves no temporary file, leftovers of killed runs are
# swept and never taken for texts, files with other names (hard links) are
# written in place, and every failure names its file and its reason.
source "$(dirname "$0")/lib.bash"
temps_in() { find "$1" -maxdepth 1 -name '.*.verbosa-tmp-*' -printf '%f\n' | sort | tr '\n' ' '; }

printf '{да|нет|может быть}' >"$WORK/t.txt"
printf '{|}' >"$WORK/empty.txt" # two variants, both empty: no text at all

# --- a run without texts ----------------------------------------------------
printf 'keep' >"$WORK/prev.txt"
run_cli generate "$WORK/empty.txt" --order -o "$WORK/prev.txt"
expect_eq "empty -o status" 1 "$STATUS"
expect_eq "empty -o keeps the file" "keep" "$(cat "$WORK/prev.txt")"
expect_match "empty -o message" "не получено ни одного текста, файл .*/prev.txt не изменён" "$ERR"
run_cli generate "$WORK/empty.txt" --order -o "$WORK/new.txt"
expect_eq "empty -o new name status" 1 "$STATUS"
[[ ! -e "$WORK/new.txt" ]] || fail "empty -o created new.txt"

run_cli generate "$WORK/t.txt" --order --out-dir "$WORK/series"
expect_eq "series status" 0 "$STATUS"
run_cli generate "$WORK/empty.txt" --order --out-dir "$WORK/series"
expect_eq "empty --out-dir status" 1 "$STATUS"
expect_match "empty --out-dir message" "не получено ни одного текста, файлы в папке .*/series не изменены" "$ERR"
expect_eq "empty --out-dir keeps the series" \
    "Result0000000.txt Result0000001.txt Result0000002.txt" "$(cd "$WORK/series" && echo *)"

# --- interrupted runs -------------------------------------------------------
# 2^40 variants: the run goes on until it is interrupted. The signal's
# default action is restored for the child (a background job of a script
# starts with SIGINT ignored).
for _ in {1..40}; do printf '{a|b}'; done >"$WORK/huge.txt"
interrupt_run() { # SIGNAL WATCHED_FOLDER ARGS...
    local signal=$1 folder=$2
    shift 2
    env --default-signal "$CLI" generate "$WORK/huge.txt" --order "$@" 2>/dev/null &
    local pid=$! i
    for i in {1..100}; do
        [[ -n "$(temps_in "$folder")" ]] && break
        sleep 0.1
    done
    kill "-$signal" "$pid"
    wait "$pid"
    STATUS=$?
}
printf 'keep' >"$WORK/big.txt"
for signal in INT TERM HUP; do
    interrupt_run "$signal" "$WORK" -o "$WORK/big.txt"
    expect_eq "SIG$signal -o status" "$((128 + $(kill -l "$signal")))" "$STATUS"
    expect_eq "SIG$signal -o leaves no temporary file" "" "$(temps_in "$WORK")"
    expect_eq "SIG$signal -o keeps the file" "keep" "$(cat "$WORK/big.txt")"
done
mkdir "$WORK/interrupted"
# Several rounds: an interrupt landing while a worker creates a temporary file
# is rare, so one round would hide it.
for round in 1 2 3 4 5; do
    interrupt_run INT "$WORK/interrupted" --out-dir "$WORK/interrupted"
    expect_eq "SIGINT --out-dir status (round $round)" 130 "$STATUS"
    expect_eq "SIGINT --out-dir leaves no temporary file (round $round)" "" \
        "$(temps_in "$WORK/interrupted")"
    rm -f "$WORK"/interrupted/.*.verbosa-tmp-??????
done

# --- leftovers of killed runs -------------------------------------------------
# Stale ones (a minute old) of the program's own pattern go, in a series
# folder and beside a one-file target; fresh ones and other names stay.
mkdir "$WORK/left"
for name in .Result0000000.txt.verbosa-tmp-a1b2c3 .Result0000007.txt.verbosa-tmp-d4e5f6 \
    .other.txt.verbosa-tmp-g7h8i9 .notes.verbosa-tmp-x; do
    printf 'partial' >"$WORK/left/$name"
    touch -d '2 minutes ago' "$WORK/left/$name"
done
printf 'partial' >"$WORK/left/.fresh.txt.verbosa-tmp-j1k2l3"
run_cli generate "$WORK/t.txt" --out-dir "$WORK/left"
expect_eq "series sweep status" 0 "$STATUS"
expect_eq "series sweep" ".fresh.txt.verbosa-tmp-j1k2l3 .notes.verbosa-tmp-x " "$(temps_in "$WORK/left")"
mkdir "$WORK/beside"
printf 'partial' >"$WORK/beside/.old.txt.verbosa-tmp-a1b2c3"
touch -d '2 minutes ago' "$WORK/beside/.old.txt.verbosa-tmp-a1b2c3"
run_cli generate "$WORK/t.txt" -o "$WORK/beside/out.txt"
expect_eq "one-file sweep" "" "$(temps_in "$WORK/beside")"

# dedupe: a leftover beside its file is no text (it would have been copied
# and a.txt dropped as its duplicate); stale ones in the destination go.
mkdir -p "$WORK/src" "$WORK/dst"
printf 'text' >"$WORK/src/a.txt"
printf 'text' >"$WORK/src/.a.txt.verbosa-tmp-Ab12Cd"
printf 'other' >"$WORK/src/.b.txt.verbosa-tmp-Ef34Gh"
printf 'partial' >"$WORK/dst/.c.txt.verbosa-tmp-Xy56Zw"
touch -d '2 minutes ago' "$WORK/dst/.c.txt.verbosa-tmp-Xy56Zw"
run_cli dedupe "$WORK/src" "$WORK/dst"
expect_eq "dedupe leftovers status" 0 "$STATUS"
expect_eq "dedupe leftovers summary" $'Проверено файлов: 1, скопировано: 1, пропущено: 0\n' "$OUT"
expect_eq "dedupe copies the file, not its leftover" "a.txt" "$(ls -A "$WORK/dst")"

# --- ties of the file ---------------------------------------------------------
printf 'old' >"$WORK/linked.txt"
ln "$WORK/linked.txt" "$WORK/second-name.txt"
chmod 2750 "$WORK/linked.txt"
run_cli generate "$WORK/t.txt" --order --separator ';' -o "$WORK/linked.txt"
expect_eq "hard link status" 0 "$STATUS"
expect_eq "hard link: the other name sees the new text" "Да;Нет;Может быть;" \
    "$(iconv -f cp1251 -t utf-8 "$WORK/second-name.txt")"
expect_eq "hard link: still two names" 2 "$(stat -c %h "$WORK/linked.txt")"
expect_eq "set-group-ID kept" 2750 "$(stat -c %a "$WORK/linked.txt")"

# --- every failure names its file and its reason ----------------------------
mkdir -p "$WORK/blocked/Result0000001.txt"
run_cli generate "$WORK/t.txt" --order --out-dir "$WORK/blocked"
expect_eq "--out-dir failure status" 1 "$STATUS"
expect_match "--out-dir names the file" \
    "не удалось записать файл .*/blocked/Result0000001.txt: это папка" "$ERR"
run_cli generate "$WORK/t.txt" --out-dir "$WORK/prev.txt"
expect_eq "--out-dir on a file status" 1 "$STATUS"
expect_match "--out-dir on a file message" "не удалось создать папку .*/prev.txt: " "$ERR"

"$CLI" generate "$WORK/t.txt" >/dev/full 2>"$WORK/err"
expect_eq "stdout failure status" 1 "$?"
expect_match "stdout failure reason" "не удалось записать результат: нет места на диске" "$(cat "$WORK/err")"
"$CLI" check "$WORK/t.txt" >/dev/full 2>"$WORK/err"
expect_eq "check stdout failure status" 1 "$?"
expect_match "check stdout failure reason" "нет места на диске" "$(cat "$WORK/err")"

if command -v python3 >/dev/null; then
    python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$WORK/sock"
    run_cli generate "$WORK/t.txt" -o "$WORK/sock"
    expect_eq "socket status" 1 "$STATUS"
    expect_match "socket is called a socket" "sock: это сокет" "$ERR"
    [[ "$ERR" != *канал* ]] || fail "socket called a pipe: $ERR"
else
    echo "SKIP socket target: no python3 to make a socket"
fi

# dedupe lists the files it could not read or write, ten of each kind.
rm -rf "$WORK/src" "$WORK/dst" && mkdir -p "$WORK/src" "$WORK/dst"
for i in {10..21}; do
    printf 'text %s' "$i" >"$WORK/src/f$i.txt"
    mkdir "$WORK/dst/f$i.txt"
done
truncate -s $((64 * 1024 * 1024 + 1)) "$WORK/src/big.txt"
run_cli dedupe "$WORK/src" "$WORK/dst" --yes
expect_eq "dedupe failures status" 1 "$STATUS"
expect_match "dedupe unreadable count" "Не удалось прочитать файлов: 1 \(пропущены\)\." "$ERR"
expect_match "dedupe unreadable file" "  .*/src/big.txt: файл больше 64 МБ" "$ERR"
expect_match "dedupe unwritable count" "Не удалось записать файлов: 12 \(это папка\)\." "$ERR"
expect_match "dedupe first unwritable file" "  .*/dst/f10.txt: это папка" "$ERR"
expect_match "dedupe tenth unwritable file" "  .*/dst/f19.txt: это папка" "$ERR"
[[ "$ERR" != *f20.txt* ]] || fail "dedupe lists more than ten"
expect_match "dedupe the rest counted" "  … и ещё 2" "$ERR"
expect_eq "dedupe failures summary" \
    $'Проверено файлов: 13, скопировано: 0, пропущено: 0, не прочитано: 1, не записано: 12\n' "$OUT"

# --dictionary says why the file was refused.
mkfifo "$WORK/dict-fifo"
truncate -s $((64 * 1024 * 1024 + 1)) "$WORK/dict-big.txt"
while IFS='|' read -r path reason; do
    run_cli synonyms "$WORK/t.txt" --no-standard --no-recent --dictionary "$path"
    expect_eq "--dictionary $path status" 1 "$STATUS"
    expect_eq "--dictionary $path message" \
        "verbosa-cli: словарь $path: не удалось открыть файл: $reason" "$ERR"
done <<EOF
$WORK|это папка
/dev/null|это устройство
$WORK/dict-fifo|это канал (FIFO)
$WORK/dict-big.txt|файл больше 64 МБ
$WORK/missing.txt|нет такого файла или папки
EOF

# --encoding cp1251 on stdout reports what it loses, as files do.
printf 'ω {a|b}' >"$WORK/greek.txt"
run_cli generate "$WORK/greek.txt" --order --encoding cp1251 --separator ';'
expect_eq "cp1251 stdout status" 1 "$STATUS"
expect_eq "cp1251 stdout bytes" "? a;? b;" "$OUT"
expect_match "cp1251 stdout warning" "нельзя записать символов: 2 .*--encoding utf8" "$ERR"
run_cli generate "$WORK/t.txt" --order --encoding cp1251 --separator ';'
expect_eq "cp1251 stdout without loss" 0 "$STATUS"

expect_eq "no temporary files anywhere" "" "$(find "$WORK" -name '.*.verbosa-tmp-??????' \
    ! -name '.fresh.txt.verbosa-tmp-j1k2l3' ! -name '.a.txt.verbosa-tmp-Ab12Cd' ! -name '.b.txt.verbosa-tmp-Ef34Gh')"
finish
