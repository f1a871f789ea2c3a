#!/usr/bin/env bash
# Runs every benchmark and prints the median of three runs beside its target. Use a quiet machine.
#
#   scripts/bench.sh [Google Benchmark options, such as --benchmark_filter=Physics]
#
# ScreenInMotion plays each screen in a window of a virtual display as tall as the game, 720 x 1280, in the default
# configuration and with SDL_RENDER_DRIVER=software: each scene of the title by its name, the stage map, a stage, the
# endless game and a duel. Each is started three times, as the title picks its scene at random, and each start is shown
# beside the median, with the size that the game was drawn at. PeerMenu measures LBreakoutHD's menu the same way, on a
# screen of 1280 x 720, in the same run. LBreakoutHD is no dependency of the game: install it with
# `sudo apt-get install lbreakouthd` to see it beside ours. The first lines say what the machine was.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

install_packages build test
build release
[[ -x /usr/games/lbreakouthd ]] ||
    echo "LBreakoutHD is not installed, so the screens' figures stand alone: sudo apt-get install lbreakouthd" >&2
# The machine, since every figure depends on it and on what else it runs.
machine() {
    local chip='no graphics chip'
    compgen -G '/dev/dri/renderD*' >/dev/null && chip='a graphics chip'
    echo "Machine: $(nproc) cores of $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)," \
        "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), $chip, load average" \
        "$(cut -d ' ' -f 1-3 /proc/loadavg) at $(date -u '+%F %H:%M') UTC"
}
machine
for program in "$build_dir"/bin/bench-*; do
    if [[ $program == */bench-app ]]; then
        "$program" --benchmark_repetitions=3 "$@" 2> /dev/null | sed -E '/_(mean|stddev|cv) /d'
    else
        "$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only "$@" 2> /dev/null | sed -n 's/_median//p'
    fi
done
machine
