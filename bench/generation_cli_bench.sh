#!/usr/bin/env bash
# Whole-process figures of `verbosa-cli generate` beside node-spintax: each
# command runs RUNS times, the commands interleaved round by round (so a
# change in the machine's load touches them all alike), timed with
# /usr/bin/time; the median wall, CPU (user + system) and peak resident
# memory of each are printed. Output goes to /dev/null.
#
#   bench/generation_cli_bench.sh [BUILD_DIR] [RUNS] [COUNT...]   (default: build 5 30000 300000)
#
# node-spintax (bench/node/generate.js) runs when `node` and
# bench/node/node_modules are there (cd bench/node && npm install, by hand),
# or NODE_SPINTAX_DIR names a folder holding node_modules/node-spintax;
# otherwise a note on standard error says its rows are left out. The last
# lines give the speed with all nine rules as a share of the speed without.
# Its batch mode is slow (quadratic in the batch): it runs once, at the
# first count only, when BATCH=1.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
shift 2 || shift $# || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(30000 300000)
cli="$build/src/cli/verbosa-cli"
template=bench/data/article.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

node_dir=${NODE_SPINTAX_DIR:-bench/node}
have_node=0
if command -v node >/dev/null && [[ -d "$node_dir/node_modules/node-spintax" ]]; then
    have_node=1
    export NODE_PATH="$node_dir/node_modules"
else
    echo "node-spintax not found (node, and node_modules/node-spintax in $node_dir): its rows are left out" >&2
fi

labels=()
commands=()
add() {
    labels+=("$1")
    commands+=("$2")
}
pairs=() # "row without rules:row with them:count"
for count in "${counts[@]}"; do
    pairs+=("${#commands[@]}:$((${#commands[@]} + 1)):$count")
    add "verbosa-cli --random --count $count --autocorrect off --null" \
        "$cli generate $template --random --count $count --autocorrect off --null"
    add "verbosa-cli --random --count $count --null (all nine rules)" \
        "$cli generate $template --random --count $count --null"
    if [[ $have_node -eq 1 ]]; then
        add "node-spintax, unspinRandom(1)[0] x $count" \
            "node bench/node/generate.js $template $count single"
    fi
done
add "verbosa-cli deep.txt --order --autocorrect off --null (all 621 500)" \
    "$cli generate bench/data/deep.txt --order --autocorrect off --null"

for ((round = 0; round < runs; ++round)); do
    for i in "${!commands[@]}"; do
        /usr/bin/time -f "%e %U %S %M" -a -o "$work/$i" ${commands[$i]} >/dev/null 2>"$work/err" ||
            { cat "$work/err" >&2; exit 1; }
    done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%-70s %8s %8s %8s\n' "command (median of $runs)" "wall s" "CPU s" "MB"
for i in "${!commands[@]}"; do
    wall=$(awk '{ print $1 }' "$work/$i" | median)
    cpu=$(awk '{ print $2 + $3 }' "$work/$i" | median)
    memory=$(awk '{ print $4 / 1000 }' "$work/$i" | median)
    printf '%-70s %8s %8s %8s\n' "${labels[$i]}" "$wall" "$cpu" "$memory"
    walls[$i]=$wall
done

# The speed with all nine rules against the speed without them (the ratio
# of the median wall times).
for pair in "${pairs[@]}"; do
    IFS=: read -r off on count <<<"$pair"
    printf '%-70s %8s\n' "all nine rules at --count $count: % of the speed without them" \
        "$(awk "BEGIN { printf \"%.0f\", 100 * ${walls[$off]} / ${walls[$on]} }")"
done

if [[ $have_node -eq 1 && ${BATCH:-0} == 1 ]]; then
    /usr/bin/time -f "%e %U %S %M" -o "$work/batch" \
        node bench/node/generate.js $template "${counts[0]}" batch >/dev/null
    read -r wall user system kilobytes <"$work/batch"
    printf '%-70s %8s %8s %8s\n' "node-spintax batch mode, unspinRandom(1000), once" "$wall" \
        "$(awk "BEGIN { print $user + $system }")" "$((kilobytes / 1000))"
fi
