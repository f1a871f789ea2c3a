#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. The options are the game's own: see ./run.sh --help.
# Unless --server names one, or one is listening already, a local server runs for as long as the game does.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/prepare.sh"

(cd "$root" && install_packages && build release zanquorim zanquorim-server content)
bin=$root/build/bin

wants_server=true
for option in "$@"; do
    case $option in --server | --server=* | -h | --help | --version) wants_server=false ;; esac
done

if $wants_server && ! (: </dev/tcp/127.0.0.1/47110) 2>/dev/null; then
    data=${XDG_DATA_HOME:-$HOME/.local/share}/zanquorim
    mkdir -p "$data" 2>/dev/null || true
    exec {announcements}< <(exec "$bin/zanquorim-server" --db "$data/server.sqlite")
    server=$!
    trap 'kill $server 2>/dev/null || true' EXIT
    read -r -t 10 -u "$announcements" || echo "The local server did not start; playing offline." >&2
fi

"$bin/zanquorim" "$@"
