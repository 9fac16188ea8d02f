#!/usr/bin/env bash
# verbosa-cli generate: bytes on stdout and the counters line on stderr.
source "$(dirname "$0")/lib.bash"

printf '{a|b|c}' >"$WORK/t.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off
expect_eq "order stdout" $'a\r\n\r\nb\r\n\r\nc\r\n\r\n' "$OUT"
expect_eq "order stderr" "total 3 attempts 3 accepted 3" "$(tail -n 1 <<<"$ERR")"
expect_eq "order status" 0 "$STATUS"

run_cli generate "$WORK/t.txt" --order --autocorrect off --count 2 --separator ';'
expect_eq "count stdout" "a;b;" "$OUT"
expect_eq "count stderr" "total 3 attempts 2 accepted 2" "$(tail -n 1 <<<"$ERR")"

run_cli generate "$WORK/t.txt" --order --null --rules 000000000
expect_eq "null stdout" "$(printf 'a\0b\0c\0' | od -An -tx1)" "$(od -An -tx1 <"$WORK/out")"

# Random order: every variant once, the first one is variant 0.
run_cli generate "$WORK/t.txt" --random --autocorrect off --separator '<br>'
expect_eq "random first" "a" "${OUT%%$'\r\n'*}"
expect_eq "random set" $'a\nb\nc' "$(tr -d '\r' <<<"$OUT" | sed '/^$/d' | sort)"

# Autocorrection is on by default; empty variants are never output.
printf '{привет ,мир|}' >"$WORK/t.txt"
run_cli generate "$WORK/t.txt" --order --separator '|'
expect_eq "autocorrect stdout" "Привет, мир|" "$OUT"
expect_eq "autocorrect stderr" "total 2 attempts 2 accepted 1" "$(tail -n 1 <<<"$ERR")"

# Length limits on the corrected text.
printf '{a|bb|ccc}' >"$WORK/t.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off --length 2:unlimited --separator ' '
expect_eq "length stdout" "bb ccc " "$OUT"
run_cli generate "$WORK/t.txt" --order --autocorrect off --length 1:2 --separator ' '
expect_eq "length max" "a bb " "$OUT"
run_cli generate "$WORK/t.txt" --order --autocorrect off --length off --separator ' '
expect_eq "length off" "a bb ccc " "$OUT"
# Empty fields count as the settings strip shows them: 0, Unlimited, Max.
run_cli generate "$WORK/t.txt" --order --autocorrect off --length :2 --separator ' '
expect_eq "length :2" "a bb " "$OUT"
expect_eq "length :2 status" 0 "$STATUS"
run_cli generate "$WORK/t.txt" --order --autocorrect off --length 2: --separator ' '
expect_eq "length 2:" "bb ccc " "$OUT"
run_cli generate "$WORK/t.txt" --order --autocorrect off --length : --count '' --separator ' '
expect_eq "length : and empty count" "a bb ccc " "$OUT"
expect_eq "empty count status" 0 "$STATUS"

# Windows-1251 output on request.
printf '{да}' >"$WORK/t.txt"
run_cli generate "$WORK/t.txt" --autocorrect off --separator '' --encoding cp1251
expect_eq "cp1251" "$(printf '\xe4\xe0' | od -An -tx1)" "$(printf '%s' "$OUT" | od -An -tx1)"

# One file: the bytes a one-file save writes (Windows-1251).
printf '{да|нет}' >"$WORK/t.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off -o "$WORK/out.txt"
expect_eq "one file status" 0 "$STATUS"
expect_eq "one file bytes" "$(printf '\xe4\xe0\r\n\r\n\xed\xe5\xf2\r\n\r\n' | od -An -tx1)" \
    "$(od -An -tx1 <"$WORK/out.txt")"

# A template fault: the check's line and status.
printf '{a|b' >"$WORK/t.txt"
run_cli generate "$WORK/t.txt"
expect_eq "fault status" 1 "$STATUS"
[[ "$OUT" =~ ^error\ [0-9]+\ -?[0-9]+$'\n'$ ]] || fail "fault line: $OUT"

finish
