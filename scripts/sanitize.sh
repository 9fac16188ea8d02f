#!/usr/bin/env bash
# The sanitizer pass: builds the core, its tests, the command-line program
# and the fuzz targets with clang and AddressSanitizer + UndefinedBehavior-
# Sanitizer into build-sanitize/, runs the core and command-line tests there,
# then every fuzz target for FUZZ_SECONDS (default 30) on its seed corpus.
# Any sanitizer report fails the pass.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${SANITIZE_BUILD_DIR:-build-sanitize}
scripts/install-deps.sh --fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 with line tables: quicker to build than -O2 -g, and the reports still
# name files and lines.
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DVERBOSA_FUZZ=ON -DVERBOSA_BUILD_UI=OFF -DVERBOSA_BUILD_BENCHMARKS=OFF \
    "${launcher[@]}" >/dev/null
# Tools that run while building (the standard dictionary's maker) are
# instrumented too; their leaks at exit are not what this pass looks for.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$BUILD" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD" --output-on-failure --timeout 900 -j"$(nproc)"

for target in $(scripts/fuzz.sh list); do
    log=$BUILD/fuzz_$target.log
    if ! FUZZ_BUILD_DIR=$BUILD FUZZ_SEEDS_ONLY=1 scripts/fuzz.sh "$target" "${FUZZ_SECONDS:-30}" \
        >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$target found a fault" >&2
        exit 1
    fi
    echo "fuzz_$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log") in ${FUZZ_SECONDS:-30} s"
done
echo "Sanitizer pass done in $((SECONDS / 60)) min $((SECONDS % 60)) s"
