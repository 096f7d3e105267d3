#!/usr/bin/env bash
# Takes screenshots of the built program's screens on a private X server, for review.
#
#   tools/screenshots.sh OUTPUT_FOLDER [STEP...]
#
# Runs build/work/varentis (BUILD=other-build-folder to change) from a scratch copy of its
# working folder, plays the steps in order (all of them when none is named) and saves one PNG
# per step in OUTPUT_FOLDER, cut to the window. A step is a function step_NAME below that
# moves, clicks or types, then calls `shoot NAME`; add a function and its name to STEPS to add
# a screen. Positions are window pixels; the screen is 1024 x 768 and the window 800 x 600.
set -euo pipefail

STEPS=(home hover_create creation creation_typed)

step_home() { shoot home; }

step_hover_create() {
    pointer 84 44
    shoot hover_create
}

step_creation() {
    click 84 44
    rest
    shoot creation
}

step_creation_typed() {
    click 300 190
    xdotool type --delay 30 "10 10"
    click 300 270
    xdotool type --delay 30 "0.05"
    rest
    shoot creation_typed
}

# ---- machinery

ALL_STEPS=("${STEPS[@]}")
usage() { echo "usage: $0 OUTPUT_FOLDER [STEP...]; steps: ${ALL_STEPS[*]}" >&2; exit 2; }
[[ $# -ge 1 ]] || usage
out=$1
shift
[[ $# -eq 0 ]] || STEPS=("$@")
for step in "${STEPS[@]}"; do
    declare -F "step_$step" >/dev/null || { echo "unknown step: $step" >&2; usage; }
done

root=$(cd "$(dirname "$0")/.." && pwd)
work=${BUILD:-$root/build}/work
[[ -x $work/varentis ]] || { echo "no program at $work/varentis: build first" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

scratch=$(mktemp -d /tmp/varentis-shots-XXXXXX)
xvfb_pid=""
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# Polls a command every 0.1 s until it succeeds, for at most $1 seconds.
wait_for() {
    local limit=$(($1 * 10)) i
    shift
    for ((i = 0; i < limit; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb writes its display number on descriptor 3 once it accepts clients; -noreset keeps it up
# between clients.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 \
    3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
wait_for 30 grep -q . "$scratch/display" || { cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$scratch/display")

cp -rL "$work/ressources" "$scratch/ressources"
mkdir "$scratch/neu"
(cd "$scratch" && SDL_VIDEODRIVER=x11 exec "$work/varentis" >"$scratch/stdout.txt" 2>&1) &
program_pid=$!

find_window() {
    window=$(xdotool search --name '^Varentis$' 2>/dev/null | head -n1) && [[ -n $window ]]
}
die() {
    echo "$1" >&2
    [[ -f $scratch/stdout.txt ]] && cat "$scratch/stdout.txt" >&2
    exit 1
}
wait_for 30 find_window || die "no window; program output:"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
origin_x=$X
origin_y=$Y

pointer() { xdotool mousemove $((origin_x + $1)) $((origin_y + $2)); }
click() { pointer "$1" "$2" && xdotool click 1; }
rest() { pointer 796 500; }  # plain background on every page

# Waits until two grabs 0.1 s apart are equal (the frame has settled; a blinking caret may keep
# them apart, so it gives up after 3 s), then saves the window as NAME.png.
shoot() {
    local previous="" current i
    for ((i = 0; i < 30; i++)); do
        current=$(import -window "$window" rgb:- | md5sum)
        [[ $current == "$previous" ]] && break
        previous=$current
        sleep 0.1
    done
    import -window "$window" "$out/$1.png"
    echo "$out/$1.png"
}

rest
wait_for 10 xdotool windowfocus "$window" 2>/dev/null || die "the window takes no focus"
for step in "${STEPS[@]}"; do
    "step_$step"
done

# The program, our child, stays a zombie until it is waited for.
program_ended() { ! ps -o stat= -p "$program_pid" | grep -qv Z; }
xdotool key Escape
if wait_for 10 program_ended; then
    code=0
    wait "$program_pid" || code=$?
    program_pid=""
    [[ $code -eq 0 ]] || echo "the program ended with exit code $code" >&2
else
    echo "the program did not end on Escape" >&2
fi
