#!/usr/bin/env bash
# verbosa-cli autocorrect: stdin to stdout.
source "$(dirname "$0")/lib.bash"

out=$(printf 'привет ,мир' | "$CLI" autocorrect)
expect_eq "default rules" "Привет, мир" "$out"
out=$(printf '  привет ,мир' | "$CLI" autocorrect --rules 000000000)
expect_eq "rules off" "  привет ,мир" "$out"

# Only Latin and Cyrillic letters are capitalised.
out=$(printf 'µg и ωm.' | "$CLI" autocorrect)
expect_eq "other scripts kept" "µg и ωm." "$out"
out=$(printf 'ωm. ёж. ａb. ab.' | "$CLI" autocorrect)
expect_eq "sentence starts" "ωm. Ёж. ａb. Ab." "$out"

finish
