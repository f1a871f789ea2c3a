#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. The options are the game's own: see ./run.sh --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/prepare.sh"

(
    cd "$root"
    install_packages build
    build release zanquorim zanquorim-server content
)
exec "$root/build/bin/zanquorim" "$@"
