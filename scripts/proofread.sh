#!/usr/bin/env bash
# Walks every screen in each language and names the labels that do not fit, lack a glyph, show Korean to a player of
# another language or break its apostrophes and marks, and the figures that stand apart from their words. A picture of each screen is kept in
# build/proofread/LOCALE/, and the walk's output in build/proofread/LOCALE.log.
#
#   scripts/proofread.sh [--depth TAPS] [--jobs N] [LOCALE...]     two taps deep, three at once, all 15 languages
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

depth=2
jobs=3
while [[ ${1:-} == --* ]]; do
    case $1 in
        --depth) depth=$2 ;;
        --jobs) jobs=$2 ;;
        *) echo "Unknown option $1" >&2 && exit 2 ;;
    esac
    shift 2
done
locales=("$@")
((${#locales[@]})) || locales=(ko_KR en_US ja_JP zh_CN zh_TW pt_BR es_ES de_DE ru_RU ar_SA fr_FR id_ID it_IT vi_VN th_TH)

install_packages build test
build release test-game content zanquorim-server
shots=$build_dir/proofread
rm -rf "$shots"
mkdir -p "$shots"

walk() {
    ZQ_PROOFREAD_LOCALE=$1 ZQ_PROOFREAD_DEPTH=$depth ZQ_PROOFREAD_SHOTS=$shots "$build_dir/bin/test-game" \
        --gtest_also_run_disabled_tests --gtest_filter=ProofreadingWalk.DISABLED_EveryScreen >"$shots/$1.log" 2>&1
}
export -f walk
export depth shots build_dir

status=0
printf '%s\n' "${locales[@]}" | xargs -P "$jobs" -I{} bash -c 'walk {}' || status=1
for locale in "${locales[@]}"; do
    grep -E "^$locale(:| (does not fit|shows|splits a phrase|shrinks))" "$shots/$locale.log" || tail -20 "$shots/$locale.log"
done
echo "Pictures: $shots/"
exit $status
