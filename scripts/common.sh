# Shared by run.sh and test.sh: make sure the Debian packages are there, then configure and build.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-private-dev libgl-dev libqt6svg6
          googletest libgtest-dev libgmock-dev libbenchmark-dev libsource-highlight-dev
          xvfb xauth dbus-x11 at-spi2-core python3-pyatspi util-linux strace acl pandoc unrtf
          libreoffice-writer-nogui libglib2.0-dev desktop-file-utils help2man librsvg2-bin
          poppler-utils)

ensure_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages; install them with: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Parallel jobs for builds and tests: CMake's and CTest's own variables when set, else every core.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# Whether DIR is configured with every -DNAME=VALUE among the options given.
configured() {
    local dir=$1
    shift
    [ -f "$dir/build.ninja" ] || return 1
    local option name value
    for option in "$@"; do
        [[ "$option" == -D* ]] || continue
        name=${option#-D}
        name=${name%%=*}
        name=${name%%:*}
        value=${option#*=}
        grep -qxF -e "$name:BOOL=$value" -e "$name:STRING=$value" -e "$name:FILEPATH=$value" \
            -e "$name:UNINITIALIZED=$value" "$dir/CMakeCache.txt" || return 1
    done
}

# build DIR [cmake options...] [--target NAME]: configures DIR when it is new or its cache holds
# other values for the -D options given, then builds.
build() {
    local dir=$1
    shift
    local options=() targets=()
    while [ $# -gt 0 ]; do
        if [ "$1" = --target ]; then
            targets+=(--target "$2")
            shift 2
        else
            options+=("$1")
            shift
        fi
    done
    if ! configured "$dir" "${options[@]}"; then
        # Another compiler needs a cache of its own: CMake would start one itself but drop the
        # other options given with it.
        local fresh=()
        local compiler
        for compiler in "${options[@]}"; do
            [[ "$compiler" == -DCMAKE_CXX_COMPILER=* ]] || continue
            [ -f "$dir/CMakeCache.txt" ] && ! configured "$dir" "$compiler" && fresh=(--fresh)
        done
        cmake "${fresh[@]}" -S "$top" -B "$dir" -G Ninja "${options[@]}" >/dev/null
    fi
    cmake --build "$dir" -j "$jobs" "${targets[@]}"
}
