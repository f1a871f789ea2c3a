#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source of the game, its tools, tests and benchmarks, side by side, and fails
# on any finding. It takes long, so ./test.sh leaves it out.
#
#   scripts/tidy.sh [-j JOBS] [FILE...]     three files at a time and all of them, unless told otherwise
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

jobs=3
while (($#)); do
    case $1 in
        -j) jobs=${2:?-j needs a number}; shift 2 ;;
        -j*) jobs=${1#-j}; shift ;;
        -*) echo "usage: scripts/tidy.sh [-j JOBS] [FILE...]" >&2; exit 2 ;;
        *) break ;;
    esac
done
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "scripts/tidy.sh: -j wants a positive number, not '$jobs'" >&2; exit 2; }

install_packages build test
[[ -f build/compile_commands.json ]] || cmake --preset release >&2

files=("$@")
if ((!${#files[@]})); then
    # What the build compiles under the four folders, generated files and other people's code aside.
    mapfile -t files < <(python3 -c '
import json, os, sys
root = os.getcwd() + "/"
for entry in json.load(open("build/compile_commands.json")):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root) and path[len(root):].split("/")[0] in ("src", "tools", "tests", "bench"):
        print(path)' | sort -u)
fi

echo "clang-tidy: ${#files[@]} files, $jobs at a time" >&2
# Each file's findings are printed in one piece, so that files checked side by side do not interleave.
status=0
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" sh -c '
    findings=$("clang-tidy-$ZQ_LLVM" -p build --quiet "$1" 2>&1) && exit 0
    printf "%s\n" "$findings" | grep -v "warnings\? generated\.$"
    exit 1' tidy || status=$?
if ((status)); then
    echo "clang-tidy: findings above" >&2
    exit 1
fi
echo "clang-tidy: nothing found" >&2
