# Shared helpers of the command-line contract tests. Each test script gets
# the verbosa-cli path as $1 and sources this file.
set -u
CLI=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

# expect_eq NAME EXPECTED ACTUAL
expect_eq() {
    if [[ "$2" != "$3" ]]; then
        printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

# run_cli ARGS... : sets OUT (stdout bytes as hex-safe string), ERR, STATUS
run_cli() {
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err"
    STATUS=$?
    OUT=$(tr -d "\\000" <"$WORK/out"; printf x)
    OUT=${OUT%x}
    ERR=$(cat "$WORK/err")
}

finish() {
    if [[ $failures -ne 0 ]]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "all passed"
}
