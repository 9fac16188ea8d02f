#!/usr/bin/env bash
# verbosa-cli check and preprocess: stdout lines, exit status, messages.
source "$(dirname "$0")/lib.bash"

check_case() { # NAME TEMPLATE EXPECTED_STDOUT EXPECTED_STATUS [options]
    local name=$1 template=$2 expected=$3 status=$4
    shift 4
    printf '%s' "$template" >"$WORK/t.txt"
    run_cli check "$WORK/t.txt" "$@"
    expect_eq "$name stdout" "$expected" "$OUT"
    expect_eq "$name status" "$status" "$STATUS"
}

check_case plain 'just text' $'ok 1\n' 0
check_case choice '{a|b|c} {x|y}' $'ok 6\n' 0
check_case permutation '[a|b|c]' $'ok 6\n' 0
check_case empty-alternative '{a||b}' $'ok 3\n' 0
check_case huge "[$(printf 'a|%.0s' {1..199})a]" $'ok 1.700000e+300\n' 0
check_case big-but-exact "$(printf '{a|b|c|d|e|f|g|h|i|j}%.0s' {1..14})" $'ok 100000000000000\n' 0
check_case above-1e15 "$(printf '{a|b|c|d|e|f|g|h|i|j}%.0s' {1..15})" $'ok 1.000000e+15\n' 0

printf '{a|b' >"$WORK/t.txt"
run_cli check "$WORK/t.txt"
expect_eq "unclosed status" 1 "$STATUS"
[[ "$OUT" =~ ^error\ [0-9]+\ -?[0-9]+$'\n'$ ]] || fail "unclosed line: $OUT"
[[ -n "$ERR" ]] || fail "unclosed message"

# An undefined variable is a fault unless the caller allows it.
printf 'a %%x%% b' >"$WORK/t.txt"
run_cli check "$WORK/t.txt"
expect_eq "undefined status" 1 "$STATUS"
expect_eq "undefined line" $'error 119 2\n' "$OUT"
run_cli check "$WORK/t.txt" --allow-undefined
expect_eq "allowed undefined" $'ok 1\n' "$OUT"

# preprocess prints the processed text with CR LF line breaks.
printf '#set %%v%% = {x|y}\r\n/# note #/a %%v%%\r\nb\nc' >"$WORK/t.txt"
run_cli preprocess "$WORK/t.txt"
expect_eq "preprocess status" 0 "$STATUS"
expect_eq "preprocess text (LF read as CR LF)" $'a {x|y}\r\nb\r\nc' "$OUT"

finish
