#!/usr/bin/env bash
# Times "verbosa-cli synonyms" as a whole process on one core, with word
# forms on (the default) and off, on a 250 KB Russian article (the test
# article repeated to at least 250 KB).
#
#   bench/synonyms_cli_bench.sh [build/src/cli/verbosa-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/src/cli/verbosa-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
article="$work/article.txt"
while [[ $(stat -c %s "$article" 2>/dev/null || echo 0) -lt 256000 ]]; do
    cat tests/data/russian_article.txt >>"$article"
done
export XDG_DATA_HOME="$work/data"
for forms in on off; do
    for run in 1 2 3 4 5; do
        taskset -c 0 /usr/bin/time -f "forms $forms run $run: %e s wall, %U s user, %S s sys, %M KB" \
            "$cli" synonyms "$article" --no-recent --forms "$forms" >/dev/null
    done
done
