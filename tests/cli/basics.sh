#!/usr/bin/env bash
# Usage errors, help and version of verbosa-cli.
source "$(dirname "$0")/lib.bash"

run_cli --help
expect_eq "help status" 0 "$STATUS"
[[ "$OUT" == *"generate"* ]] || { echo "FAIL help lists commands"; failures=$((failures + 1)); }

run_cli --version
expect_eq "version status" 0 "$STATUS"
[[ "$OUT" == verbosa-cli\ * ]] || { echo "FAIL version line"; failures=$((failures + 1)); }

for args in "" "frobnicate" "check" "generate --count" "generate x.txt --count -3" \
            "generate x.txt --rules 12" "generate x.txt --length 5" "autocorrect --bogus"; do
    # shellcheck disable=SC2086
    run_cli $args
    expect_eq "usage error: '$args'" 2 "$STATUS"
    [[ -n "$ERR" ]] || { echo "FAIL usage message for '$args'"; failures=$((failures + 1)); }
done

run_cli check "$WORK/missing.txt"
expect_eq "missing file status" 1 "$STATUS"
expect_eq "missing file stdout" "" "$OUT"

finish
