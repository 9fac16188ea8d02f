#!/usr/bin/env bash
# Whole-process start of the window: from launching `verbosa` with a fresh
# profile (empty project) until its main window is viewable on an X server,
# polled every 5 ms. Needs Xvfb and xwininfo (x11-utils).
#
#   bench/window/start_time.sh [BUILD_DIR] [RUNS]   (default: build 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-5}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
profile=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$profile"' EXIT
sleep 1
export DISPLAY=$display
# The main window of an empty project, viewable.
main_window_viewable() {
    local id
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"Без имени - Verbosa/ { print $1; exit }')
    [[ -n $id ]] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable
}
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    HOME=$profile XDG_CONFIG_HOME=$profile/config XDG_DATA_HOME=$profile/data \
        XDG_RUNTIME_DIR=$profile "$build/src/ui/verbosa" >/dev/null 2>&1 &
    pid=$!
    until main_window_viewable; do
        sleep 0.005
    done
    end=$(date +%s%N)
    echo "window viewable after $(((end - start) / 1000000)) ms"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
