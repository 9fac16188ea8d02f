#!/usr/bin/env bash
# Builds the core, verbosa-cli and the standard dictionary once with CMake's
# default generator (Unix Makefiles), in build-default/, so that a build
# rule that only works under Ninja (which makes output folders itself) is
# caught. The compiler cache keeps it cheap.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-default}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERBOSA_BUILD_UI=OFF \
    -DVERBOSA_BUILD_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target verbosa-cli standard_dictionary
"$dir"/src/cli/verbosa-cli --version
