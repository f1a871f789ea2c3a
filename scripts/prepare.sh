# Sourced by run.sh and test.sh, from the root of the checkout. Each step ends the script at its first failure, even where
# it is called from a list of commands, in which bash would otherwise carry on.

# The version of LLVM of this release, in ZQ_LLVM for the presets' toolchain file too, and the packages it lacks.
read -r ZQ_LLVM release_lacks < <("$(dirname "${BASH_SOURCE[0]}")/release.sh") || exit
export ZQ_LLVM

# packages SECTION... lists the packages of those sections of packages.txt that this release has.
packages() {
    awk -v sections=" $* " -v llvm="$ZQ_LLVM" -v lacking=" ${release_lacks:-} " '
        /^[[:space:]]*(#|$)/ { next }
        /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); next }
        index(sections, " " section " ") {
            gsub(/\{llvm\}/, llvm, $1)
            if (!index(lacking, " " $1 " ")) print $1
        }' packages.txt
}

# install_packages SECTION... installs the packages of those sections that are missing, or names them where that cannot
# be done.
install_packages() {
    local wanted missing
    wanted=$(packages "$@")

    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        command -v "clang++-$ZQ_LLVM" >/dev/null && command -v cmake >/dev/null && command -v ninja >/dev/null && return
        echo "This is not a Debian system. Install its equivalents of these packages, then try again:" $wanted >&2
        exit 1
    fi

    missing=$(comm -23 <(sort <<<"$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null | sed -n 's/^installed //p' | sort -u))
    [[ -n $missing ]] || return 0

    local as_root=()
    if (($(id -u) != 0)); then
        # sudo may ask for a password only where someone can type it.
        if command -v sudo >/dev/null && { [[ -t 0 ]] || sudo -n true 2>/dev/null; }; then
            as_root=(sudo)
        else
            echo "Missing packages:" $missing". Install them as root (apt-get install" $missing"), or with sudo," \
                "then try again." >&2
            exit 1
        fi
    fi
    echo "Installing:" $missing >&2
    "${as_root[@]}" apt-get update >&2 || exit
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing >&2 || exit
}

# build PRESET [TARGET...] builds the targets, or everything, and leaves the build folder's name in $build_dir. A build
# with nothing to do says nothing: the check of the globbed folders, which runs every time, and ninja's "no work to do"
# are left out; the progress of a build with work is shown as it comes. A folder that ./run.sh made before the test
# libraries were installed is made again for everything, which holds the tests.
build() {
    local preset=$1
    shift
    build_dir=build
    [[ $preset == release ]] || build_dir=build-$preset
    if [[ ! -f $build_dir/build.ninja ]] ||
        { (($# == 0)) && grep -qx 'ZQ_TESTS:INTERNAL=OFF' "$build_dir/CMakeCache.txt"; }; then
        cmake --preset "$preset" >&2 || exit
    fi
    cmake --build "$build_dir" ${1:+--target} "$@" 2>&1 |
        sed -u -e '/^\[[0-9]*\/[0-9]*\] Re-checking globbed directories\.\.\.$/d' -e '/^ninja: no work to do\.$/d' >&2
    ((PIPESTATUS[0] == 0)) || exit
}
