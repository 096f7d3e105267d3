#!/usr/bin/env bash
# make test-debian13: the README's set-up and "make test" on a new Debian 13 (trixie), as a new
# user would run them. A minimal system made by debootstrap, with git and sudo, and one user who
# may use sudo; the current commit is cloned into that user's home, where the user runs the
# prerequisite command of the README's quick start, the set-up and build of make run, then
# make test.
#   tools/test-debian13.sh [FOLDER]     (FOLDER: build-debian13 beside this checkout)
# FOLDER/base keeps the new system between runs; it is made again when missing or a week old.
# Every run works on a fresh layer over it (FOLDER/run, an overlay), so that each run starts on
# the new system and installs what it needs itself; that layer is kept until the next run for a
# look at what failed. Needs root for debootstrap, mounts and chroot: asks sudo otherwise.
set -euo pipefail

source_dir=$(readlink -f -- "$(dirname -- "$0")/..")
# Run through sudo, this script is root in a checkout that may be someone else's.
git() { command git -c safe.directory='*' "$@"; }
folder=$(readlink -m -- "${1:-$source_dir/build-debian13}")
(( $(id -u) == 0 )) || exec sudo -- "$0" "$folder"

base=$folder/base
run=$folder/run
root=$run/root
user=eleve
suite=trixie

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

note() { printf -- '-- %s\n' "$*"; }

# rm -rf of a folder that nothing is mounted on or under (a mount left behind would take the
# host's /dev or /proc with it); --one-file-system in case one appears meanwhile.
remove_tree() {
    local tree=$1 mounted
    mounted=$(findmnt -rn -o TARGET | awk -v tree="$tree" '$0 == tree || index($0, tree "/") == 1')
    [[ -z "$mounted" ]] || fail "something is still mounted under $tree: $mounted"
    rm -rf --one-file-system -- "$tree"
}

# The prerequisite command that the README's quick start gives (`sudo apt-get install ...`),
# checked to be no more than that.
readme_prerequisite() {
    local section command
    section=$(sed -n '/^## Quick start/,/^## [^Q]/p' "$source_dir/README.md")
    command=$(grep -o '`sudo apt-get install [a-z0-9 .+-]*`' <<<"$section" | head -n 1 | tr -d '`')
    [[ -n "$command" ]] || fail "the README's quick start gives no 'sudo apt-get install' command"
    grep -qx 'make test .*' <<<"$section" || fail "the README's quick start has no make test"
    printf '%s\n' "$command"
}

# The host's tools for making and entering the system.
host_tools() {
    local -a missing=()
    command -v debootstrap >/dev/null || missing+=(debootstrap)
    command -v socat >/dev/null || missing+=(socat)
    command -v ip >/dev/null || missing+=(iproute2)
    (( ${#missing[@]} == 0 )) && return
    note "installing on the host: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

base_is_fresh() {
    [[ -f "$folder/base.made" && -z "$(find "$folder/base.made" -mtime +6)" ]]
}

# debootstrap runs in a mount namespace of its own, so that what it mounts in the new system
# goes away with it whatever happens. The user's password is never asked: no one is there to
# type it.
make_base() {
    note "making a new $suite system in $base"
    rm -f -- "$folder/base.made"
    remove_tree "$base"
    mkdir -p -- "$folder"
    unshare --mount --propagation private -- \
        debootstrap --variant=minbase --include=git,sudo "$suite" "$base" >"$folder/debootstrap.log" 2>&1 ||
        fail "debootstrap failed: $(tail -n 20 "$folder/debootstrap.log")"
    chroot "$base" useradd --create-home --shell /bin/bash --groups sudo "$user"
    printf '%s ALL=(ALL) NOPASSWD: ALL\n' "$user" >"$base/etc/sudoers.d/$user"
    chmod 0440 "$base/etc/sudoers.d/$user"
    touch -- "$folder/base.made"
}

# ---- inside the namespaces (the script again, started by unshare below)
#
# The run has a network namespace of its own. Xvfb listens on an abstract unix socket
# (@/tmp/.X11-unix/XN) besides the file one, and abstract sockets belong to the network
# namespace, not to the file system: in the host's namespace a server in the chroot and the
# host's servers would share display numbers, and a client could reach the other side's server.
# In a namespace of its own nothing in the run meets the host's X servers (nor any other abstract
# socket). The namespace has only its loopback: apt reaches the Debian mirror through a relay,
# 127.0.0.1:80 inside (the mirror's name given that address in the run's /etc/hosts), a unix
# socket file between, and a plain TCP connection to the mirror outside. The mount namespace
# holds the overlay and the system's mounts; they are unmounted on every exit and die with the
# namespace anyway. In a process namespace of its own, this script is the first process: when it
# ends, whatever the run left (an X server, a program under test) ends with it.
inside() {
    local mirror=$1 commit=$2 prerequisite=$3
    trap 'exit 130' INT TERM HUP
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$root"
    trap 'umount -R -l -- "$root" 2>/dev/null || true' EXIT
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    ip link set lo up
    printf '127.0.0.1 localhost %s\n::1 localhost\n' "$mirror" >"$root/etc/hosts"
    socat TCP-LISTEN:80,bind=127.0.0.1,fork,reuseaddr UNIX-CONNECT:"$run/mirror.sock" &
    relay_inside=$!
    trap 'kill "$relay_inside" 2>/dev/null || true; umount -R -l -- "$root" 2>/dev/null || true' EXIT

    # The clone copies the objects (no hard links into this repository, whose files the chown
    # below would otherwise take).
    local home=$root/home/$user
    git clone -q --no-hardlinks --no-checkout -- "$source_dir" "$home/varentis"
    git -C "$home/varentis" -c advice.detachedHead=false checkout -q --detach "$commit"
    chown -R "$(chroot "$root" id -u "$user"):$(chroot "$root" id -g "$user")" -- "$home/varentis"

    # A login shell, as the user would have: none of this script's environment goes in. yes
    # answers apt-get's question, if it asks one. make program is make run but for starting the
    # program: its set-up alone must build it.
    note "as $user: $prerequisite; make program; make test"
    chroot "$root" /bin/su - "$user" -c "cd varentis && yes | $prerequisite && make program && make test"
}

if [[ "${2:-}" == --inside ]]; then
    inside "$3" "$4" "$5"
    exit
fi

# ---- on the host
start=$SECONDS
host_tools
base_is_fresh || make_base
prerequisite=$(readme_prerequisite)
commit=$(git -C "$source_dir" rev-parse HEAD)
[[ -z "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]] ||
    note "the checkout has changes that are not committed: the run tests $commit without them"
mirror=$(sed -n 's|^deb http://\([^/ ]*\)/.*|\1|p' "$base/etc/apt/sources.list" | head -n 1)
[[ -n "$mirror" ]] || fail "no http mirror in $base/etc/apt/sources.list"

remove_tree "$run"
mkdir -p -- "$run/upper" "$run/work" "$root"
socat UNIX-LISTEN:"$run/mirror.sock",fork,mode=600 TCP:"$mirror":80 &
relay=$!
trap 'kill "$relay" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM HUP
code=0
unshare --mount --propagation private --net --pid --fork -- "$0" "$folder" --inside "$mirror" "$commit" "$prerequisite" ||
    code=$?
result=passed
(( code == 0 )) || result="failed (code $code)"
note "make test on Debian 13 $result in $(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"
exit "$code"
