#!/usr/bin/env bash
# The long soak: 200 kills amid purchases and uploads, 200 amid play with a disk that fills now and then, and a seeded
# monkey in every language, offline and online, under the address and undefined-behaviour sanitizers.
#
#   scripts/soak.sh [--preset sanitize|release] [--minutes 90] [--seeds "1 2"] [--kills 200] [--jobs 3] [--logs DIR]
#
# Each seed plays every language once, and every other language online. --kills 0 leaves out the killed runs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

preset=sanitize minutes=90 seeds=1 kills=200 jobs=3 logs=
while (($#)); do
    case $1 in
        --preset) preset=$2 ;;
        --minutes) minutes=$2 ;;
        --seeds) seeds=$2 ;;
        --kills) kills=$2 ;;
        --jobs) jobs=$2 ;;
        --logs) logs=$2 ;;
        *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
    shift 2
done
locales=(en_US ko_KR ja_JP zh_CN zh_TW pt_BR es_ES de_DE ru_RU ar_EG fr_FR id_ID it_IT vi_VN th_TH)

install_packages build test
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-3} build "$preset" test-soak zanquorim-server content
logs=${logs:-$(mktemp -d -t soak-XXXXXX)}
mkdir -p "$logs"
echo "logs in $logs" >&2

# Each run is a process of its own, as the game's singletons require.
runs=()
if ((kills > 0)); then
    runs+=("kills Kills.* ZQ_KILLS=$kills" "play-kills PlayKills.* ZQ_PLAY_KILLS=$kills")
fi
for seed in $seeds; do
    for index in "${!locales[@]}"; do
        locale=${locales[index]}
        outing=OfflineInEnglish
        (((index + seed) % 2)) && outing=OnlineInGerman
        # Each language is played by a monkey of its own, whose taps take another way through the game.
        runs+=("monkey-$locale-$seed-$outing Monkey.*/$outing ZQ_MONKEY_LOCALE=$locale ZQ_MONKEY_SEED=$((seed * 100 + index))")
    done
done

play() {
    local name=$1 filter=$2
    shift 2
    if env "$@" ZQ_MONKEY_MINUTES="$minutes" "$build_dir/bin/test-soak" --gtest_filter="$filter" \
        >"$logs/$name.log" 2>&1; then
        echo "passed $name"
    else
        echo "FAILED $name (see $logs/$name.log)"
    fi
}

for run in "${runs[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
    # shellcheck disable=SC2086 # the settings are separate words
    play $run &
done
wait
failures=$(grep -l '\[  FAILED  \]\|ERROR: \(Address\|Leak\)Sanitizer\|runtime error:' "$logs"/*.log || true)
echo "$(ls "$logs"/monkey-*.log 2>/dev/null | wc -l) monkey runs of $minutes minutes of game time each"
[[ -z $failures ]] || { echo "failures in:" $failures && exit 1; }
