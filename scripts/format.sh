#!/usr/bin/env bash
# Formats the C++ sources of src/, tests/ and bench/ (the .h and .cpp files
# git knows) with clang-format and the repository's .clang-format.
#
#   scripts/format.sh            formats every file in place
#   scripts/format.sh --check    changes nothing; lists the files that differ
#                                from their formatted form and fails if any do
#   scripts/format.sh [--check] FILE...   the named files only
#
# CLANG_FORMAT names the program (default clang-format, version 14 on
# Debian 12: another version may format some lines differently).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [[ "${1:-}" == "--check" ]]; then
    check=1
    shift
fi
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
    scripts/install-deps.sh --checks
fi

files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
    mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
        'bench/*.h' 'bench/*.cpp')
fi

if [[ $check -eq 0 ]]; then
    "$clang_format" -i -- "${files[@]}"
    exit 0
fi

# One clang-format run over all files (one per file costs minutes on a busy
# machine): --dry-run reports every wrongly formatted line as
# "FILE:LINE:COLUMN: warning: code should be clang-formatted"; each file is
# named once. Any other message (an unreadable file) fails the check too.
report=$("$clang_format" --dry-run -- "${files[@]}" 2>&1) || {
    printf '%s\n' "$report" >&2
    exit 1
}
mapfile -t unformatted < <(printf '%s\n' "$report" |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [[ ${#unformatted[@]} -gt 0 ]]; then
    printf '%s\n' "${unformatted[@]}"
    echo "Не отформатированы (${#unformatted[@]} из ${#files[@]}): scripts/format.sh FILE... исправляет" >&2
    exit 1
fi
echo "Все ${#files[@]} файлов отформатированы"
