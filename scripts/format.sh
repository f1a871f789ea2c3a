#!/usr/bin/env bash
# Formats every C++ file in place; with --check, changes nothing and fails if a file is not formatted. The committed
# code is the output of clang-format 16, and another version formats some lines otherwise, so only that one is used:
# where it is not installed, the check is left out with one line, and formatting in place is refused.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-16
mode=(-i)
[[ ${1:-} != --check ]] || mode=(--dry-run --Werror)
if ! command -v "$formatter" >/dev/null; then
    if [[ ${1:-} == --check ]]; then
        echo "Formatting not checked: that takes $formatter, which is not installed here (Debian 13 has none)." >&2
        exit 0
    fi
    echo "scripts/format.sh needs $formatter, whose output is committed; other versions format otherwise." >&2
    exit 1
fi
find . \( -path './src/*' -o -path './tools/*' -o -path './tests/*' -o -path './bench/*' \) \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -n 32 -P "$(nproc)" "$formatter" "${mode[@]}"
