#!/usr/bin/env bash
# Whole-process figures of `verbosa-cli uniqueness` on folders of
# article-length results: generates COUNT random variants of
# bench/data/article.txt into a temporary folder (one file each), then
# measures their uniqueness with /usr/bin/time (wall, CPU, peak memory) and
# prints the size of the texts beside it.
#
#   bench/uniqueness_bench.sh [BUILD_DIR] [COUNT...]   (default: build 10000 100000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(10000 100000)
cli="$build/src/cli/verbosa-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for count in "${counts[@]}"; do
    folder="$work/$count"
    "$cli" generate bench/data/article.txt --random --count "$count" --out-dir "$folder" \
        --encoding utf8 2>/dev/null
    # find, not a glob: 100 000 names exceed the argument list limit.
    bytes=$(find "$folder" -type f -exec cat {} + | wc -c)
    chars=$(find "$folder" -type f -exec cat {} + | wc -m)
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$cli" uniqueness "$folder" >/dev/null \
        2>"$work/summary"
    read -r wall user system kilobytes <"$work/time"
    printf '%s texts (%s MB UTF-8, %s MB as UTF-16 in memory): %s s wall, %s s CPU, %s MB resident; %s\n' \
        "$count" "$((bytes / 1000000))" "$((chars * 2 / 1000000))" "$wall" \
        "$(awk "BEGIN { print $user + $system }")" "$((kilobytes / 1000))" "$(tail -1 "$work/summary")"
    rm -rf "$folder"
done
