#!/usr/bin/env bash
# verbosa-cli autocorrect: stdin to stdout.
source "$(dirname "$0")/lib.bash"

out=$(printf 'привет ,мир' | "$CLI" autocorrect)
expect_eq "default rules" "Привет, мир" "$out"
out=$(printf '  привет ,мир' | "$CLI" autocorrect --rules 000000000)
expect_eq "rules off" "  привет ,мир" "$out"

finish
