#!/usr/bin/env bash
# The sanitizer pass: one clang build with AddressSanitizer + UndefinedBehavior-
# Sanitizer (and the fuzzer's coverage instrumentation, so the same objects
# serve the fuzz targets) into build-sanitize/, of the test programs and the
# fuzz targets only. Runs every test there (core, command line, and the
# window's tests without a display), then every fuzz target for FUZZ_SECONDS
# (default 30) on its seeds. Any sanitizer report fails the pass.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${SANITIZE_BUILD_DIR:-build-sanitize}
scripts/install-deps.sh --checks
# -O1 with line tables: quicker to build than -O2 -g, and the reports still
# name files and lines.
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DVERBOSA_FUZZ=ON -DVERBOSA_BUILD_UI=ON -DVERBOSA_BUILD_BENCHMARKS=OFF >/dev/null
# Tools that run while building (the standard dictionary's maker) are
# instrumented too; their leaks at exit are not what this pass looks for.
mapfile -t fuzz_targets < <(scripts/fuzz.sh list | sed 's/^/fuzz_/')
start=$SECONDS
ASAN_OPTIONS=detect_leaks=0 nice -n 10 cmake --build "$BUILD" --parallel "$(nproc)" \
    --target verbosa_test_programs "${fuzz_targets[@]}"
echo "Sanitizer build: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"

# Leaks inside Qt and the libraries under it are listed, with their reasons,
# in tests/lsan.supp; UBSan has no suppressions.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The window's tests run without a display; Qt wants a private runtime folder.
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
start=$SECONDS
ctest --test-dir "$BUILD" --output-on-failure --timeout 900 -j"$(nproc)"
echo "Tests under ASan+UBSan: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"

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
