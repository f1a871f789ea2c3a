#!/usr/bin/env bash
# Runs every benchmark and prints the median of three runs beside its target. Use a quiet machine.
#
#   scripts/bench.sh [Google Benchmark options, such as --benchmark_filter=Physics]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

install_packages
build release
for program in "$build_dir"/bin/bench-*; do
    "$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only "$@" 2> /dev/null | sed -n 's/_median//p'
done
