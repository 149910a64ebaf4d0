#!/usr/bin/env bash
# One entry for a fresh Debian 12 machine and for every day after:
#   tools/setup.sh run   installs what is missing, builds, starts the program
#   tools/setup.sh test  installs what is missing, builds, runs the whole suite
# Both are idempotent: with everything in place they only build incrementally.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${QV_BUILD_DIR:-$here/build}"

packages=(cmake g++ make pkg-config qt6-base-dev libhidapi-dev libudev-dev libjpeg62-turbo-dev
          libx11-dev libxtst-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool
          fonts-wqy-microhei
          desktop-file-utils appstream dpkg-dev file)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build_all() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$build" -j"$(nproc)"
}

runtime_dir() {
    # Qt wants a private runtime folder; CI machines and containers often lack one.
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
        export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/qv-runtime-$(id -u)"
        mkdir -p "$XDG_RUNTIME_DIR"
        chmod 0700 "$XDG_RUNTIME_DIR"
    fi
}

case "${1:-}" in
run)
    install_missing
    build_all
    runtime_dir
    shift
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display found: starting under xvfb-run (nothing will be visible)."
        exec xvfb-run -a "$build/bin/quorvex" --simulate-if-absent "$@"
    fi
    exec "$build/bin/quorvex" --simulate-if-absent "$@"
    ;;
test)
    install_missing
    build_all
    runtime_dir
    cd "$build"
    ctest --output-on-failure -j"$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
