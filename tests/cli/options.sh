#!/usr/bin/env bash
# verbosa-cli generate options: empty names and numbers out of range are
# usage errors with one Russian message; empty number fields mean what an
# empty field of a project means, and a later option of a kind wins.
source "$(dirname "$0")/lib.bash"

printf '{a|bb|ccc}' >"$WORK/t.txt"

usage_case() { # NAME EXPECTED_MESSAGE ARGS...
    local name=$1 message=$2
    shift 2
    run_cli generate "$@"
    expect_eq "$name status" 2 "$STATUS"
    expect_eq "$name message" "verbosa-cli: $message" "$(head -n 1 <<<"$ERR")"
    expect_eq "$name stdout" "" "$OUT"
}

usage_case "empty -o" "-o ждёт имя файла, а не пустую строку" "$WORK/t.txt" -o ''
usage_case "empty --out-dir" "--out-dir ждёт имя папки, а не пустую строку" "$WORK/t.txt" --out-dir ''
usage_case "empty --project" "--project ждёт имя файла проекта, а не пустую строку" --project ''
count_range="--count ждёт max или число от 0 до 2147483647"
usage_case "count too big" "$count_range" "$WORK/t.txt" --count 2147483648
usage_case "count negative" "$count_range" "$WORK/t.txt" --count -1
usage_case "count not a number" "$count_range" "$WORK/t.txt" --count many
length_range="--length ждёт MIN:MAX или off; MIN и MAX — числа от 0 до 2147483647, MAX может быть unlimited"
usage_case "length too big" "$length_range" "$WORK/t.txt" --length 1:99999999999
usage_case "length without colon" "$length_range" "$WORK/t.txt" --length 5
usage_case "shingle length range" "--shingle-length ждёт число от 1 до 99" "$WORK/t.txt" --shingle-length 100
# The minimum above the maximum, in Russian.
usage_case "length min above max" "наименьшая длина (9) больше наибольшей (3)" "$WORK/t.txt" --length 9:3

# Empty fields: a count of Max, a minimum of 0, a maximum of Unlimited; the
# last option of a kind wins.
run_cli generate "$WORK/t.txt" --order --autocorrect off --count 1 --count '' --separator ' '
expect_eq "empty count after a number" "a bb ccc " "$OUT"
run_cli generate "$WORK/t.txt" --order --autocorrect off --length 2:2 --length : --separator ' '
expect_eq "empty length after limits" "a bb ccc " "$OUT"
run_cli generate "$WORK/t.txt" --order --autocorrect off --length off --length 3: --separator ' '
expect_eq "limits after off" "ccc " "$OUT"
run_cli generate "$WORK/t.txt" --order --autocorrect off -o "$WORK/x.txt" -o "$WORK/y.txt"
expect_eq "last -o wins" "no yes" "$([[ -e $WORK/x.txt ]] && echo yes || echo no) $([[ -e $WORK/y.txt ]] && echo yes || echo no)"

finish
