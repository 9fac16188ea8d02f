# Expectations shared by the shell tests (the command-line contract tests and
# the package test): each failed one is printed and counted, and `finish`
# ends the script with the count.
failures=0

# expect_eq NAME EXPECTED ACTUAL
expect_eq() {
    if [[ "$2" != "$3" ]]; then
        printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

# expect_match NAME REGEX ACTUAL
expect_match() {
    if [[ ! "$3" =~ $2 ]]; then
        printf 'FAIL %s\n  expected to match: %s\n  actual: %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

# fail MESSAGE: a failed expectation that is not a comparison.
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

finish() {
    if [[ $failures -ne 0 ]]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "all passed"
}
