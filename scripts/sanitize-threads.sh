#!/usr/bin/env bash
# The thread pass: a clang build with ThreadSanitizer (-DVERBOSA_TSAN=ON) into
# build-tsan/, of the programs whose tests start threads only, and those
# tests run there: the core's workers, pipelines, batches and write queues,
# and the window's tests that run tasks on worker threads (without a
# display). Any data race or lock-order report fails the pass.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TSAN_BUILD_DIR:-build-tsan}
scripts/install-deps.sh --checks

# The core's test suites that run code on more than one thread.
core_suites=(GenerationJobThread JobFixture GenerationRunThread RunFixture ListOperations
             RemoveIdenticalResults RemoveSimilarResults ShuffleResults OrderedPipeline
             FolderCheck Md5Batch ShingleIndex BoundedQueue SimilarTextsFilter FileWriterTest AutoSaveFixture
             Uniqueness SecureRandom)
# The window's tests that start a task or a dialog's worker thread.
window_tests=(worker_tasks_test generation_window_test list_operations_test
              folder_check_window_test template_preview_test synonyms_windows_test
              uniqueness_window_test)

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DVERBOSA_TSAN=ON -DVERBOSA_BUILD_UI=ON -DVERBOSA_BUILD_BENCHMARKS=OFF >/dev/null
start=$SECONDS
nice -n 10 cmake --build "$BUILD" --parallel "$(nproc)" --target verbosa_core_tests \
    "${window_tests[@]}"
echo "ThreadSanitizer build: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"

# Qt is not built for ThreadSanitizer: what it synchronises inside its own
# code is invisible, so tests/tsan.supp lists those reports, each with its
# reason. Our own code has no suppressions.
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1"
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
join() {
    local IFS='|'
    echo "$*"
}
start=$SECONDS
ctest --test-dir "$BUILD" --output-on-failure --no-tests=error --timeout 900 -j"$(nproc)" \
    -R "^(($(join "${core_suites[@]}"))\\.|ui\\.($(join "${window_tests[@]}"))\$)"
echo "Tests under ThreadSanitizer: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
