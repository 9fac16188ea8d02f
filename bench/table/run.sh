#!/usr/bin/env bash
# Pages from a data table, as a user runs them: a whole verbosa-cli process
# makes one article-length text for each of ROWS rows (default 10 000) of a
# generated table, with the shingle filter at 7 words / 20 % over the whole
# batch, into files named by the key column. Prints the wall time, the CPU
# time and the peak memory (GNU time).
#   bench/table/run.sh [build/src/cli/verbosa-cli] [ROWS]
set -euo pipefail
cd "$(dirname "$0")/../.."
CLI=${1:-build/src/cli/verbosa-cli}
ROWS=${2:-10000}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

{ printf '%%city%%, %%region%%: '; cat bench/data/article.txt; } >"$WORK/t.txt"
python3 - "$ROWS" >"$WORK/cities.csv" <<'PY'
import sys
print("city;region")
for i in range(int(sys.argv[1])):
    print(f"Город-{i};Область-{i % 85}")
PY
/usr/bin/time -f 'wall %e s, cpu %U+%S s, peak %M KB' "$CLI" generate "$WORK/t.txt" \
    --data "$WORK/cities.csv" --key city --similar shingles --shingle-length 7 --percent 20 \
    --out-dir "$WORK/pages" --encoding utf8 2>&1 | tail -n 2
echo "files: $(find "$WORK/pages" -type f | wc -l), table $(du -h "$WORK/cities.csv" | cut -f1)," \
    "texts $(du -sh "$WORK/pages" | cut -f1)"
