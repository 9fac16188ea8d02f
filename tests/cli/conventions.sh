#!/usr/bin/env bash
# verbosa-cli follows the usual command-line conventions: "-" and /dev/stdin
# read standard input, COMMAND --help, --option=value, "--", --quiet, no
# summary after a failure, template faults located as FILE:LINE:COLUMN, a
# missing dedupe destination is made.
source "$(dirname "$0")/lib.bash"

printf '{a|b|c}' >"$WORK/t.txt"

# Standard input by name, for every command that reads a template.
stdin_case() { # NAME EXPECTED_STDOUT ARGS... (the template comes on stdin)
    local name=$1 expected=$2
    shift 2
    "$CLI" "$@" <"$WORK/t.txt" >"$WORK/out" 2>"$WORK/err"
    expect_eq "$name status" 0 "$?"
    expect_eq "$name stdout" "$expected" "$(cat "$WORK/out")"
}
stdin_case "check -" "ok 3" check -
stdin_case "check /dev/stdin" "ok 3" check /dev/stdin
stdin_case "preprocess -" "{a|b|c}" preprocess -
stdin_case "generate - --count=2" "a b " generate - --order --count=2 --separator ' ' --quiet
stdin_case "synonyms -" "{a|b|c}" synonyms - --no-standard --no-recent
stdin_case "autocorrect -" "{a|b|c}" autocorrect -
expect_eq "process substitution" "ok 2" "$("$CLI" check <(printf '{x|y}'))"
# A user dictionary from stdin; stdin named twice is refused.
printf 'кот' >"$WORK/k.txt"
expect_eq "dictionary -" "{кот|котяра}" "$(printf 'кот=котяра\n' |
    XDG_DATA_HOME="$WORK/data" "$CLI" synonyms "$WORK/k.txt" --no-standard --no-recent --dictionary -)"
expect_eq "no temporary copy left" "" "$(find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'verbosa-stdin-*' -newer "$WORK/k.txt" 2>/dev/null)"
run_cli synonyms - --no-standard --dictionary=- </dev/null
expect_eq "stdin twice status" 2 "$STATUS"
expect_eq "stdin twice message" "verbosa-cli: стандартный ввод («-») можно указать только один раз" "$(head -n 1 <<<"$ERR")"

# COMMAND --help: that command's lines, status 0; an option after "--" is a file.
for command in check preprocess generate autocorrect dedupe synonyms; do
    for flag in --help -h; do
        run_cli "$command" "$WORK/t.txt" "$flag"
        expect_eq "$command $flag status" 0 "$STATUS"
        expect_eq "$command $flag usage line" "Использование: verbosa-cli $command [ПАРАМЕТРЫ]" \
            "$(head -n 1 <<<"$OUT")"
        expect_eq "$command $flag names the command" yes \
            "$(grep -q "^  $command " <<<"$OUT" && echo yes)"
    done
done
run_cli generate --help
expect_eq "generate help has its options" 1 "$(grep -c -- '--count N|max' <<<"$OUT")"
expect_eq "generate help has no other command" 0 "$(grep -c -- '^  dedupe' <<<"$OUT")"
run_cli check -- --help
expect_eq "--help after -- is a file" 1 "$STATUS"
expect_eq "--help after -- message" "verbosa-cli: не удалось открыть файл --help: нет такого файла или папки" "$ERR"

# --option=value means --option value; a flag takes no value.
equals_case() { # NAME EXPECTED_STATUS EXPECTED_STDOUT ARGS...
    local name=$1 status=$2 expected=$3
    shift 3
    run_cli generate "$WORK/t.txt" --order --quiet "$@"
    expect_eq "$name status" "$status" "$STATUS"
    expect_eq "$name stdout" "$expected" "$OUT"
}
equals_case "--count=1" 0 "a;" --count=1 --separator=";"
equals_case "--separator= (empty)" 0 "abc" --separator=
equals_case "--separator==" 0 "a=b=c=" --separator==
equals_case "--length=2:3 none fits" 0 "" --length=2:3
equals_case "--count=x" 2 "" --count=x
equals_case "--null=1" 2 "" --null=1
equals_case "--quiet=yes" 2 "" --quiet=yes
run_cli generate "$WORK/t.txt" --null=1
expect_eq "flag with value message" "verbosa-cli: параметр --null не принимает значения" \
    "$(head -n 1 <<<"$ERR")"
run_cli generate "$WORK/t.txt" --count=
expect_eq "--count= is max" "total 3 attempts 3 accepted 3" "$ERR"

# "--" ends the options: later words are files even when they start with "-".
(cd "$WORK" && printf '{x}' >./-dash.txt && "$CLI" check -- -dash.txt >out 2>err)
expect_eq "-- then a file named -dash.txt" "ok 1" "$(cat "$WORK/out")"
run_cli check "$WORK/t.txt" -- --allow-undefined
expect_eq "-- then a second file" "verbosa-cli: лишний аргумент --allow-undefined" "$(head -n 1 <<<"$ERR")"

# --quiet drops the summary; a failed run prints none.
run_cli generate "$WORK/t.txt" --order
expect_eq "summary" "total 3 attempts 3 accepted 3" "$ERR"
run_cli generate "$WORK/t.txt" --order -q
expect_eq "quiet: no summary" "" "$ERR"
run_cli generate "$WORK/t.txt" --order -o "$WORK/missing/r.txt"
expect_eq "failed write status" 1 "$STATUS"
expect_eq "failed write: no summary" 0 "$(grep -c '^total' <<<"$ERR")"
printf 'new' >"$WORK/one.txt"
mkdir -p "$WORK/src" && cp "$WORK/one.txt" "$WORK/src/"
run_cli dedupe "$WORK/src" "$WORK/dst-quiet" --quiet
expect_eq "dedupe quiet status" 0 "$STATUS"
expect_eq "dedupe quiet stdout" "" "$OUT"

# A missing destination is made inside an existing folder.
run_cli dedupe "$WORK/src" "$WORK/made"
expect_eq "made destination status" 0 "$STATUS"
expect_eq "made destination copy" "new" "$(cat "$WORK/made/one.txt")"

# Template faults: "FILE:LINE:COLUMN: " before the message on stderr, from
# 1, in characters; a line break is CR LF, CR or LF.
fault_case() { # NAME TEMPLATE_BYTES EXPECTED_PLACE
    local name=$1 bytes=$2 place=$3
    printf "$bytes" >"$WORK/f.txt"
    run_cli check "$WORK/f.txt"
    expect_eq "$name status" 1 "$STATUS"
    expect_eq "$name place" "$WORK/f.txt:$place:" "$(cut -d: -f1-3 <<<"$ERR"):"
    "$CLI" check - <"$WORK/f.txt" >/dev/null 2>"$WORK/err"
    expect_eq "$name place on stdin" "-:$place:" "$(cut -d: -f1-3 <"$WORK/err"):"
}
fault_case "first character" '{a' 1:1
fault_case "after LF" 'ab\n{a' 2:1
fault_case "after CR LF" 'ab\r\ncd\r\n  {a' 3:3
fault_case "after CR" 'a\r{a' 2:1
fault_case "Cyrillic columns" 'строка {а' 1:8
fault_case "closing bracket" 'a}b' 1:2
fault_case "surrogate pair" '😀 {a' 1:3
fault_case "undefined variable" 'x\n\n %%v%%' 3:2
printf '{a' >"$WORK/f.txt"
run_cli check "$WORK/f.txt"
expect_eq "message after the place" "$WORK/f.txt:1:1:  Незакрытая скобка { в позиции 1" "$ERR"
expect_eq "stdout line unchanged" $'error 3 1\n' "$OUT"

finish
