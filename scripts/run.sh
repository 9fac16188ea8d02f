#!/usr/bin/env bash
# Installs what is missing, builds, and starts Verbosa. Arguments go to the
# program (for example a project file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [[ -x build/src/ui/verbosa ]]; then
    exec build/src/ui/verbosa "$@"
fi
exec build/src/cli/verbosa-cli generate --count 5 examples/shop.txt "$@"
