#!/usr/bin/env bash
# Runs every benchmark and prints the median of three runs beside its target. Use a quiet machine.
#
#   scripts/bench.sh [Google Benchmark options, such as --benchmark_filter=Physics]
#
# ScreenInMotion plays each screen in a window of a virtual display, in the default configuration and with
# SDL_RENDER_DRIVER=software, and PeerMenu measures LBreakoutHD's menu the same way, as the figure to beat. LBreakoutHD
# is no dependency of the game: install it with `sudo apt-get install lbreakouthd` to see it beside ours.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

install_packages
build release
[[ -x /usr/games/lbreakouthd ]] ||
    echo "LBreakoutHD is not installed, so the screens' figures stand alone: sudo apt-get install lbreakouthd" >&2
for program in "$build_dir"/bin/bench-*; do
    "$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only "$@" 2> /dev/null | sed -n 's/_median//p'
done
