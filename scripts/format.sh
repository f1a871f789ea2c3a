#!/usr/bin/env bash
# Formats every C++ file in place; with --check, changes nothing and fails if a file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[[ ${1:-} != --check ]] || mode=(--dry-run --Werror)
find . \( -path './src/*' -o -path './tools/*' -o -path './tests/*' -o -path './bench/*' \) \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -n 32 -P "$(nproc)" clang-format-16 "${mode[@]}"
