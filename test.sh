#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs the tests.
#
#   ./test.sh [--preset sanitize|threads] [CTest options, such as -R physics]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/prepare.sh

preset=release
if [[ ${1:-} == --preset ]]; then
    preset=$2
    shift 2
fi

install_packages build test
scripts/format.sh --check
build "$preset"
ctest --test-dir "$build_dir" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
