#!/usr/bin/env bash
# Prints, on one line, the version of LLVM that builds, links and checks the code here, then the packages of packages.txt
# that this release does not have: the version that releases.txt names for this release, or the one that ZQ_LLVM names.
# On a release that releases.txt does not name, without ZQ_LLVM, it says what to do and fails. The presets' toolchain
# file and scripts/prepare.sh both ask it, so that the compiler, the linker and the checks are always of one version.
set -euo pipefail
cd "$(dirname "$0")/.."

release=("" "")
for file in /etc/os-release /usr/lib/os-release; do
    if [[ -r $file ]]; then
        mapfile -t release < <(set +u && . "$file" && printf '%s\n' "${ID:-}" "${VERSION_ID:-}")
        break
    fi
done
row=$(awk -v id="${release[0]:-}" -v version="${release[1]:-}" \
    '!/^[[:space:]]*(#|$)/ && $1 == id && $2 == version { $1 = $2 = ""; print; exit }' releases.txt)
read -r llvm lacking <<<"$row" || true

if [[ -n ${ZQ_LLVM:-} ]]; then
    if [[ ! $ZQ_LLVM =~ ^[1-9][0-9]*$ ]]; then
        echo "ZQ_LLVM names a version of LLVM, such as 19, not '$ZQ_LLVM'." >&2
        exit 1
    fi
    llvm=$ZQ_LLVM
elif [[ -z ${llvm:-} ]]; then
    made_for=$(awk '!/^[[:space:]]*(#|$)/ { printf "%s%s %s", n++ ? ", " : "", $1, $2 }' releases.txt)
    echo "./run.sh and ./test.sh are made for $made_for (releases.txt), and this is" \
        "${release[0]:-an unknown system} ${release[1]:-}. Install the equivalents of packages.txt for a version of" \
        "LLVM, and name it in ZQ_LLVM, as in: ZQ_LLVM=19 ./test.sh" >&2
    exit 1
fi
echo "$llvm${lacking:+ $lacking}"
