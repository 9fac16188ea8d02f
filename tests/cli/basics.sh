#!/usr/bin/env bash
# Usage errors, help and version of verbosa-cli.
source "$(dirname "$0")/lib.bash"

run_cli --help
expect_eq "help status" 0 "$STATUS"
[[ "$OUT" == *"generate"* ]] || fail "help lists commands"

run_cli --version
expect_eq "version status" 0 "$STATUS"
[[ "$OUT" == verbosa-cli\ * ]] || fail "version line"

for args in "" "frobnicate" "check" "generate --count" "generate x.txt --count -3" \
            "generate x.txt --rules 12" "generate x.txt --length 5" "autocorrect --bogus"; do
    # shellcheck disable=SC2086
    run_cli $args
    expect_eq "usage error: '$args'" 2 "$STATUS"
    [[ -n "$ERR" ]] || fail "usage message for '$args'"
done

run_cli check "$WORK/missing.txt"
expect_eq "missing file status" 1 "$STATUS"
expect_eq "missing file stdout" "" "$OUT"

finish
