#!/usr/bin/env bash
# Feeds hostile bytes to the readers, side by side and under the sanitizers. Inputs, logs and findings are kept in
# build-fuzz/runs/.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]     five minutes and all targets, unless told otherwise
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

install_packages build test
build fuzz zanquorim-fuzz
fuzzer=$build_dir/bin/zanquorim-fuzz
seconds=${1:-300}
targets=("${@:2}")
((${#targets[@]})) || mapfile -t targets < <("$fuzzer")

declare -A runs
for target in "${targets[@]}"; do
    folder=$build_dir/runs/$target
    mkdir -p "$folder/inputs"
    # The targets log what they refuse, so their own output is closed.
    "$fuzzer" --target="$target" --seed-into="$folder/inputs" "$folder/inputs" -artifact_prefix="$folder/" \
        -max_total_time="$seconds" -timeout=60 -close_fd_mask=3 -detect_leaks=0 &> "$folder/log" &
    runs[$target]=$!
done

status=0
for target in "${targets[@]}"; do
    wait "${runs[$target]}" || status=1
    echo "$target: $(grep -E '^(Done|SUMMARY|artifact_prefix)' "$build_dir/runs/$target/log")"
done
exit $status
