#!/usr/bin/env bash
# Installs the Debian packages Verbosa needs to build, run, test and package
# (xdg-utils opens the manual on F1; dpkg-dev and file make the package).
# Idempotent: asks apt only for what dpkg reports missing.
set -euo pipefail

packages=(g++ cmake ninja-build ccache pkg-config python3 libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev
          libssl-dev libicu-dev qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
          fonts-dejavu-core mythes-ru libhunspell-dev hunspell-ru xdg-utils dpkg-dev file)
if [[ "${1:-}" == "--extras" ]]; then
    packages+=(xvfb xauth imagemagick x11-apps x11-utils xdotool desktop-file-utils
               shared-mime-info openbox appstream)
fi
# The checks beyond the tests: fuzzing, the sanitizer passes and the format
# check (scripts/fuzz.sh, scripts/sanitize.sh, scripts/sanitize-threads.sh,
# scripts/format.sh). --fuzz is the older name of the same group.
if [[ "${1:-}" == "--checks" || "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-14-dev clang-format appstream)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
echo "Устанавливаются пакеты: ${missing[*]}" >&2
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
