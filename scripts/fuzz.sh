#!/usr/bin/env bash
# Builds one libFuzzer target (tests/fuzz/fuzz_TARGET.cpp) with clang and the
# address and undefined-behaviour sanitizers, and runs it for SECONDS at the
# lowest priority on its corpus (build-fuzz/corpus/TARGET, kept between runs)
# seeded from examples/, tests/data, the other sample texts and
# tests/fuzz/seeds/TARGET.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh list
#
# With FUZZ_SEEDS_ONLY=1 new inputs go to a throw-away folder (for CI).
set -euo pipefail
cd "$(dirname "$0")/.."

targets() { for f in tests/fuzz/fuzz_*.cpp; do f=${f##*/fuzz_}; echo "${f%.cpp}"; done; }
if [[ "${1:-}" == "list" ]]; then targets; exit 0; fi
if [[ $# -lt 2 ]]; then
    echo "Использование: scripts/fuzz.sh ЦЕЛЬ СЕКУНДЫ [параметры libFuzzer]; цели: $(targets | xargs)" >&2
    exit 2
fi
target=$1 seconds=$2
shift 2
[[ -f tests/fuzz/fuzz_$target.cpp ]] || { echo "нет цели $target" >&2; exit 2; }

BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
scripts/install-deps.sh --checks
if [[ ! -f $BUILD/build.ninja ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVERBOSA_FUZZ=ON -DVERBOSA_BUILD_UI=OFF -DVERBOSA_BUILD_BENCHMARKS=OFF \
        >/dev/null
fi
nice -n 19 cmake --build "$BUILD" --parallel 2 --target "fuzz_$target"

# Seeds: sample texts as they are; the targets that read control bytes first
# get them in front (all switches on), the links target gets link lines
# taken from the sample projects.
seeds=$BUILD/seeds/$target
rm -rf "$seeds" && mkdir -p "$seeds"
texts=(examples/*.txt tests/data/project/*.txt data/*.txt bench/data/small.txt)
projects=(tests/data/project/*.zor)
i=0
case $target in
project)
    cp "${projects[@]}" "$seeds/" ;;
generate | autocorrect)
    for f in "${texts[@]}"; do { printf '\xff\x01'; cat "$f"; } >"$seeds/$((i++))"; done ;;
links)
    for f in "${texts[@]}"; do
        { head -c 48 /dev/zero; sed -n 's:.*<Link>\(.*\)</Link>.*:\1:p' "${projects[@]}";
          printf '\0'; cat "$f"; } >"$seeds/$((i++))"
    done ;;
synonyms)
    # Dictionary lines in Windows-1251 (there are no sample dictionaries in
    # the tree): "word=syn,syn" lines, a recent list, and thesaurus lines.
    printf 'чай=напиток,отвар\nкофе=напиток,зерно\n' | iconv -f utf-8 -t cp1251 >"$seeds/user"
    printf 'чай;напиток;отвар\nкот;кошка\n' | iconv -f utf-8 -t cp1251 >"$seeds/recent"
    if [[ -f /usr/share/mythes/th_ru_RU_v2.dat ]]; then
        head -n 60 /usr/share/mythes/th_ru_RU_v2.dat | iconv -f utf-8 -t cp1251 -c >"$seeds/thesaurus"
    fi ;;
filters)
    for f in "${texts[@]}"; do { printf '\x07\x14'; tr '\n' '\0' <"$f"; } >"$seeds/$((i++))"; done ;;
*)
    cp "${texts[@]}" "${projects[@]}" "$seeds/" 2>/dev/null || true ;;
esac
# Inputs made for one target (UTF-16 and damaged UTF-8 texts, templates that
# include files with LF line breaks) live in tests/fuzz/seeds/TARGET.
if [[ -d tests/fuzz/seeds/$target ]]; then cp tests/fuzz/seeds/"$target"/* "$seeds/"; fi

corpus=$BUILD/corpus/$target
if [[ "${FUZZ_SEEDS_ONLY:-0}" == 1 ]]; then corpus=$(mktemp -d); fi
mkdir -p "$corpus"
# Absolute paths: a target may change its working folder (check_template
# works among its included files).
corpus=$(realpath "$corpus") seeds=$(realpath "$seeds") root=$(pwd) build=$(realpath "$BUILD")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Crash inputs land in the build folder, not in the sources.
exec nice -n 19 "$build/tests/fuzz/fuzz_$target" "$corpus" "$seeds" \
    -dict="$root/tests/fuzz/template.dict" -max_len=8192 -rss_limit_mb=2048 -timeout=20 \
    -artifact_prefix="$build/" -max_total_time="$seconds" -print_final_stats=1 "$@"
