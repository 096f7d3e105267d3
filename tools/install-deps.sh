#!/usr/bin/env bash
# Installs the Debian packages that are missing, by the names Debian 12 and Debian 13 share:
#   tools/install-deps.sh run      what building and running the program and the companion needs
#   tools/install-deps.sh package  that, and what makes the Debian package (make package)
#   tools/install-deps.sh test     that, and the tools of every test (make test)
set -euo pipefail
set_name=${1:-test}

native=$(dpkg --print-architecture)
packages=(
    cmake g++ make pkg-config
    libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libpng-dev zlib1g-dev
    fonts-paratype
)
# The fast kernel's vector maths: glibc's on amd64, SLEEF on arm64 (net/kernel_tables.cmake).
[[ $native == arm64 ]] && packages+=(libsleef-dev)

add_arm64=0
case "$set_name" in
    run) ;;
    # cpack's Debian package: dpkg-shlibdeps finds the libraries' packages, file the programs.
    package) packages+=(dpkg-dev file) ;;
    test)
        packages+=(
            libgtest-dev libbenchmark-dev libsleef-dev
            xvfb xdotool imagemagick x11-xserver-utils libx11-dev
            desktop-file-utils dpkg-dev file procps
            lintian appstream man-db gzip util-linux
            clang libclang-rt-dev valgrind
        )
        # The arm64 build (make test-arm64) on an amd64 machine: Debian's cross compiler, the
        # user-mode emulator, and the arm64 libraries that install beside the amd64 ones. SDL's
        # arm64 headers come unpacked into the build (tools/arm64-sdl-headers.sh): that package
        # cannot be installed beside the amd64 one.
        if [[ $native == amd64 ]]; then
            packages+=(g++-aarch64-linux-gnu qemu-user libgtest-dev:arm64 libsleef-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64)
            dpkg --print-foreign-architectures | grep -qx arm64 || add_arm64=1
        fi
        ;;
    *) printf 'usage: %s run|package|test\n' "$0" >&2; exit 2 ;;
esac

# A name without an architecture means the machine's own (or a package for every architecture);
# with the arm64 libraries beside them, dpkg-query answers for both.
missing=()
for p in "${packages[@]}"; do
    wanted="($native|all)"
    [[ "$p" == *:* ]] && wanted=${p##*:}
    status=$(dpkg-query -W -f='${Status} ${Architecture}\n' "$p" 2>/dev/null || true)
    grep -Eqx "install ok installed $wanted" <<<"$status" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 && $add_arm64 -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
[[ $add_arm64 -eq 0 ]] || $sudo dpkg --add-architecture arm64
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# env: sudo would drop a variable set before it.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
