# Shared helpers of the command-line contract tests. Each test script gets
# the verbosa-cli path as $1 and sources this file.
set -u
CLI=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../shell/expect.bash"

# run_cli ARGS... : sets OUT (stdout bytes as hex-safe string), ERR, STATUS
run_cli() {
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err"
    STATUS=$?
    OUT=$(tr -d "\\000" <"$WORK/out"; printf x)
    OUT=${OUT%x}
    ERR=$(cat "$WORK/err")
}
