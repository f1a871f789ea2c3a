#!/usr/bin/env bash
# Makes a fresh minimal root of a Debian release and tries the two commands of the README in it, as a newcomer would.
# As root: ./test.sh installs what it needs and passes, then ./run.sh starts the game with its server. As a user without
# root: ./run.sh and ./test.sh each name the packages they need, root installs those that ./test.sh named and no more,
# then the user's ./test.sh passes and ./run.sh starts the game. Both run at 1,024 open files, the soft limit of most
# desktops. Each run gets a root of its own, which is unmounted, whatever happens, and removed unless --keep is given.
#
#   scripts/fresh-root.sh [--as root|user|both] [--dir FOLDER] [--jobs N] [--ccache FOLDER] [--uncommitted] [--keep]
#                         [--mirror URL] RELEASE
#
# RELEASE is a suite such as bookworm or trixie. The roots are FOLDER/RELEASE-root and FOLDER/RELEASE-user (by default
# FOLDER is /var/tmp/zanquorim-roots), and the logs and the screenshot of each run go beside them, in RELEASE-AS.logs.
# The checkout's HEAD is copied in, with --uncommitted its files as they are now. --jobs bounds the build and the tests
# to N processors. --ccache lends the builds of every root a compiler cache in that folder of this machine, so that a
# second run of a release builds in minutes; the packages and the checkout are fresh all the same. Needs root,
# debootstrap and Debian's archive keys on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

usage() {
    echo "usage: scripts/fresh-root.sh [--as root|user|both] [--dir FOLDER] [--jobs N] [--ccache FOLDER]" \
        "[--uncommitted] [--keep] [--mirror URL] RELEASE" >&2
    exit 2
}
as=both folder=/var/tmp/zanquorim-roots jobs= cache= uncommitted= keep= mirror= release=
while (($#)); do
    case $1 in
        --as) as=${2:-}; shift 2 || usage ;;
        --dir) folder=${2:-}; shift 2 || usage ;;
        --jobs) jobs=${2:-}; shift 2 || usage ;;
        --mirror) mirror=${2:-}; shift 2 || usage ;;
        --ccache) cache=${2:-}; shift 2 || usage ;;
        --uncommitted) uncommitted=1; shift ;;
        --keep) keep=1; shift ;;
        -*) usage ;;
        *) [[ -z $release ]] || usage; release=$1; shift ;;
    esac
done
[[ $release =~ ^[a-z]+$ && $as =~ ^(root|user|both)$ && -n $folder ]] || usage
[[ -z $jobs || $jobs =~ ^[1-9][0-9]*$ ]] || usage
(($(id -u) == 0)) || { echo "scripts/fresh-root.sh makes roots, which takes root." >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "scripts/fresh-root.sh needs debootstrap: apt-get install debootstrap" >&2; exit 1; }
folder=$(realpath -m "$folder")
case $folder/ in "$checkout"/*) echo "The roots must lie outside the checkout." >&2; exit 1 ;; esac

# What the shell inside a root starts with: a login's few variables, and the bound on processors, if any.
run_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin TERM=dumb)
if [[ -n $cache ]]; then
    mkdir -p "$cache"
    # Shared by root and the user, so each leaves what it writes open to the other.
    run_env+=(CCACHE_DIR=/var/cache/zanquorim-ccache CCACHE_UMASK=000)
fi
bound=()
if [[ -n $jobs ]]; then
    run_env+=("CMAKE_BUILD_PARALLEL_LEVEL=$jobs")
    # nproc, which ./test.sh asks, counts only the processors that a process may use.
    bound=(taskset -c "$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' |
        awk -F- '{ for (i = $1; i <= ($2 == "" ? $1 : $2); ++i) print i }' | head -n "$jobs" | paste -sd,)")
fi

root= mounts=()
# Ends what still runs inside the root, unmounts it, and removes it unless it is to be kept.
release_root() {
    [[ -n $root ]] || return 0
    local pid
    for pid in /proc/[0-9]*; do
        [[ $(readlink "$pid/root" 2>/dev/null) == "$root" ]] && kill -KILL "${pid#/proc/}" 2>/dev/null
    done
    local index
    for ((index = ${#mounts[@]} - 1; index >= 0; --index)); do
        umount "${mounts[index]}" 2>/dev/null || umount -l "${mounts[index]}" || true
    done
    mounts=()
    if [[ -z $keep ]] && ! grep -q " $root/" /proc/mounts; then
        rm -rf --one-file-system "$root"
    fi
    root=
}
trap release_root EXIT
trap 'exit 130' INT TERM

# bounded SECONDS COMMAND... runs a command for at most SECONDS, in the background, so that a signal to this script is
# heard at once.
bounded() {
    local seconds=$1
    shift
    timeout -k 10 "$seconds" "$@" &
    wait "$!"
}

# in_root USER SECONDS COMMAND [offline] runs a shell command inside the root as USER, from its copy of the checkout, at
# the soft limit of 1,024 open files, for at most SECONDS. Offline, it has a network of its own with only a loopback:
# a root shares this machine's ports, and a game or server of this machine on the game's port would stand in for the
# one that ./run.sh starts, or make a test that needs that port step aside.
in_root() {
    local user=$1 seconds=$2 command=$3 offline=${4:-} home=/root network=()
    [[ $user == root ]] || home=/home/$user
    [[ -z $offline ]] || network=(unshare --net sh -c 'ip link set lo up && exec "$@"' network)
    bounded "$seconds" "${bound[@]}" "${network[@]}" chroot --userspec="$user:$user" "$root" \
        "${run_env[@]}" HOME="$home" USER="$user" bash -c "ulimit -Sn 1024 && cd ~/zanquorim && $command"
}

# step NAME SECONDS USER COMMAND [offline] runs in_root with its output in the log NAME, and notes how long it took.
step() {
    local name=$1 seconds=$2 user=$3 command=$4 offline=${5:-} start status=0
    start=$(date +%s)
    echo "== $name: $user runs ${command:0:40}" >&2
    in_root "$user" "$seconds" "$command" "$offline" >"$logs/$name.log" 2>&1 || status=$?
    echo "$name: exit $status after $(($(date +%s) - start)) s" | tee -a "$logs/summary" >&2
    return "$status"
}

packages_installed() { chroot "$root" dpkg-query -W -f '${db:Status-Status}\n' | grep -cx installed; }

# Starts the game with ./run.sh on a virtual display, waits for its window and for the server that it starts beside it,
# takes a screenshot, and quits the game as a desktop does, by a signal, after which its server must end too.
play() {
    local user=$1 home=/root
    [[ $user == root ]] || home=/home/$user
    step "$user-run" 900 "$user" '
        set -euo pipefail
        exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1000x24 -nolisten tcp -noreset 2>/dev/null)
        xvfb=$!
        read -r -t 60 display <&3
        export DISPLAY=:$display
        ./run.sh >run.log 2>&1 &
        game=$!
        trap "kill $game $xvfb 2>/dev/null || true" EXIT
        timeout 600 xdotool search --sync --onlyvisible --name "^Zanquorim$" >/dev/null
        server=
        for ((tries = 0; tries < 300; ++tries)); do
            for child in $(cat /proc/$game/task/*/children); do
                [[ $(tr "\0" " " </proc/$child/cmdline) != *zanquorim-server* ]] || server=$child
            done
            [[ -z $server ]] || break
            sleep 0.2
        done
        [[ -n $server ]] || { echo "the game started no server"; exit 1; }
        sleep 15
        import -window root ~/main-scene.png
        colours=$(identify -format "%k" ~/main-scene.png)
        echo "window shown, server $server started, $colours colours on the screen"
        ((colours > 1000)) || { echo "the screen is nearly blank"; exit 1; }
        kill -TERM $game
        status=0
        wait $game || status=$?
        echo "the game quit with $status"
        cat run.log
        for ((tries = 0; tries < 50; ++tries)); do
            kill -0 $server 2>/dev/null || break
            sleep 0.2
        done
        ! kill -0 $server 2>/dev/null || { echo "the server outlived the game"; exit 1; }
        exit $status' offline
    cp "$root$home/main-scene.png" "$logs/$user-main-scene.png"
}

# try AS makes a fresh root for a run as root or as a user without root, and runs it.
try() {
    local who=$1
    root=$folder/$release-$who
    logs=$folder/$release-$who.logs
    if [[ -e $root ]]; then
        echo "$root is there already: a fresh root needs a folder of its own." >&2
        exit 1
    fi
    rm -rf "$logs"
    mkdir -p "$root" "$logs"
    local start
    start=$(date +%s)
    echo "== $release, as $who: debootstrap into $root" >&2
    bounded 1800 debootstrap --variant=minbase "$release" "$root" ${mirror:+"$mirror"} >"$logs/debootstrap.log" 2>&1
    echo "debootstrap: $(packages_installed) packages after $(($(date +%s) - start)) s" | tee "$logs/summary" >&2
    cp /etc/resolv.conf "$root/etc/resolv.conf"

    local target
    for target in proc sys dev dev/pts dev/shm; do
        case $target in
            proc) mount -t proc proc "$root/proc" ;;
            sys) mount -t sysfs sys "$root/sys" ;;
            dev/shm) mount -t tmpfs -o mode=1777 shm "$root/dev/shm" ;;
            *) mount --bind "/$target" "$root/$target" && mount --make-private "$root/$target" ;;
        esac
        mounts+=("$root/$target")
    done
    if [[ -n $cache ]]; then
        # Debian 12's ccache makes its folder for temporary files without heeding the mask.
        chmod -R a+rwX "$cache"
        mkdir -p "$root/var/cache/zanquorim-ccache"
        mount --bind "$cache" "$root/var/cache/zanquorim-ccache"
        mounts+=("$root/var/cache/zanquorim-ccache")
    fi

    local user=root home=/root
    if [[ $who == user ]]; then
        user=newcomer home=/home/newcomer
        chroot "$root" useradd --create-home --shell /bin/bash "$user"
    fi
    mkdir -p "$root$home/zanquorim"
    if [[ -n $uncommitted ]]; then
        git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [[ ! -e $file ]] || printf '%s\0' "$file"; done |
            tar --null -T - -cf - | tar -xf - -C "$root$home/zanquorim"
    else
        git archive HEAD | tar -xf - -C "$root$home/zanquorim"
    fi
    chroot "$root" chown -R "$user:$user" "$home/zanquorim"

    if [[ $who == root ]]; then
        step root-test 7200 root ./test.sh
        echo "root-test: $(packages_installed) packages installed" | tee -a "$logs/summary" >&2
        play root
    else
        # Each must fail, naming what to install; ./run.sh only what building and playing need.
        local needs
        for needs in run test; do
            if step "user-$needs-told" 600 "$user" "./$needs.sh"; then
                echo "./$needs.sh ran without the packages it needs" >&2
                exit 1
            fi
            grep -m1 '^Missing packages:' "$logs/user-$needs-told.log" | tee -a "$logs/summary" >&2 ||
                { echo "./$needs.sh named no missing packages" >&2; exit 1; }
        done
        if grep -qE '^Missing packages:.*(libgtest|libbenchmark|xvfb|clang-tidy)' "$logs/user-run-told.log"; then
            echo "./run.sh asked for the test tools" >&2
            exit 1
        fi
        local named
        named=$(sed -n 's/^Missing packages: \(.*\)\. Install them as root.*/\1/p' "$logs/user-test-told.log")
        echo "== root installs what ./test.sh named" >&2
        bounded 1800 chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
            sh -c "apt-get update && apt-get install -y --no-install-recommends $named" >"$logs/root-install.log" 2>&1
        echo "root-install: $(wc -w <<<"$named") named, $(packages_installed) packages installed" |
            tee -a "$logs/summary" >&2
        step user-test 7200 "$user" ./test.sh offline
        play "$user"
    fi
    grep -hE '^[0-9]+% tests passed|^Formatting not checked|\*\*\*Skipped' "$logs"/*-test.log | tee -a "$logs/summary" >&2 ||
        true
    echo "== $release, as $who: passed in $(($(date +%s) - start)) s; logs in $logs" >&2
    release_root
}

# Each on a line of its own: in a list joined by &&, a failing step would not end the script.
if [[ $as == both ]]; then
    try root
    try user
else
    try "$as"
fi
