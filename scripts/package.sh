#!/usr/bin/env bash
# Builds everything and makes the Debian package verbosa_<version>_amd64.deb
# (CPack, Depends from the shared libraries by dpkg-shlibdeps) in the
# folder given (default: the repository's root).
# Install it with: sudo apt install ./verbosa_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-.}")
mkdir -p "$out"
scripts/install-deps.sh
if [[ ! -f build/CMakeCache.txt ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --parallel
(cd build && cpack -G DEB -B "$out/_CPack" >/dev/null)
mv "$out"/_CPack/verbosa_*_amd64.deb "$out"/
rm -rf "$out/_CPack"
ls "$out"/verbosa_*_amd64.deb
