#!/usr/bin/env bash
# Takes screenshots of the built program's screens on a private X server, for review.
#
#   tools/screenshots.sh OUTPUT_FOLDER [STEP...]
#
# Runs build/work/varentis (BUILD=other-build-folder to change) from a scratch copy of its
# working folder, plays the steps in order (all of them when none is named) and saves one PNG
# per step in OUTPUT_FOLDER, cut to the window. A step is a function step_NAME below that
# moves, clicks or types, then calls `shoot NAME`; add a function and its name to STEPS to add
# a screen. Elements are named by their ids (print_screens, beside the program's build, lists
# them with their boxes); other positions are pixels of the 800 x 600 picture. The screen is
# 1024 x 768 and the window 800 x 600; with SCALE=2 the program runs at VARENTIS_SCALE=2, its
# window 1600 x 1200 on a screen of 1680 x 1260, and every position is doubled; with SCALE=auto
# the screen is 1920 x 1080 and the window 1440 x 1080, every position times 9 / 5.
set -euo pipefail

STEPS=(home hover_create creation creation_typed form_list form_filled network_spiral training
       paused drawing network_custom neurons saved_list journal lessons)

step_home() { shoot home; }

# The page of the lessons, the second shipped lesson chosen with Down and Return, its hint shown.
step_lessons() {
    click_on IdLessonsMenu
    rest
    xdotool key Down Return
    click_on IdLessonHintButton
    rest
    shoot lessons
}

step_hover_create() {
    pointer $(centre IdCreateMenu)
    shoot hover_create
}

step_creation() {
    click_on IdCreateMenu
    rest
    shoot creation
}

# The start form's layers and epsilon typed again, over the emptied fields.
step_creation_typed() {
    type_over IdLayers "10 10"
    type_over IdEpsilon "0.05"
    rest
    shoot creation_typed
}

# The shape switch's list open over the spiral settings; choosing "Spirale" closes it again.
step_form_list() {
    click_on IdShapeSwitch
    rest
    shoot form_list
    click_on IdSpiralItem
}

# The rest of the form after creation_typed: threshold, spiral settings with 30 % test points,
# colours; the polar coding is the start form's.
step_form_filled() {
    type_over IdThreshold "0.1"
    type_over IdPointCount "194"
    type_over IdPhase "0"
    type_over IdOffset "0"
    type_over IdTestShare "30"
    type_over IdColourA "2060FF"
    type_over IdColourB "FFB000"
    rest
    shoot form_filled
}

# "Apprendre" on the filled form; the network page once "Réseau" shows in the menu bar.
step_network_spiral() {
    local before
    before=$(pixel $(network_probe))
    click_on IdLearn
    wait_for 120 pixel_differs $(network_probe) "$before" || die "the training did not end; output:"
    rest
    shoot network_spiral
}

# "Améliorer" with a threshold that is never reached: the preview alone while it learns, until
# Escape brings the network page back.
step_training() {
    local before
    click_on IdLiveThreshold
    xdotool key --repeat 12 BackSpace
    xdotool type --delay 30 -- "0"
    before=$(pixel $(network_probe))
    click_on IdImprove
    wait_for 20 pixel_differs $(network_probe) "$before" || die "no training view; output:"
    shoot training
    xdotool key Escape
    wait_for 60 pixel_is $(network_probe) "$before" || die "Escape did not end the training; output:"
}

# "Améliorer" again with the threshold never reached: Space pauses it, two Right presses learn
# two cycles, Escape stops it and the network page says it was interrupted.
step_paused() {
    local before
    before=$(pixel $(network_probe))
    click_on IdImprove
    wait_for 20 pixel_differs $(network_probe) "$before" || die "no training view; output:"
    sleep 1.5
    xdotool key space
    rest
    shoot paused
    xdotool key Right Right
    rest
    shoot paused_stepped
    xdotool key Escape
    wait_for 60 pixel_is $(network_probe) "$before" || die "Escape did not end the paused training; output:"
    rest
    shoot network_interrupted
}

# Points of both classes laid along two strokes of the held button on the drawing page, then
# test points of each class along two more; the class list open shows the four choices.
step_drawing() {
    click_on IdCreateMenu
    click_on IdShapeSwitch
    click_on IdCustomItem
    click_on IdDrawButton
    stroke 240 120 360 300
    click_on IdClassSwitch
    click_on IdClassBItem
    stroke 560 150 430 420
    click_on IdClassSwitch
    click_on IdTestAItem
    stroke 260 330 380 440
    click_on IdClassSwitch
    click_on IdTestBItem
    stroke 470 100 580 200
    click_on IdClassSwitch
    rest
    shoot drawing_classes
    click_on IdClassSwitch
    rest
    shoot drawing
}

# "Retour" after drawing, the layers "20 20" and a threshold the drawn points reach soon, then
# "Apprendre" on the custom shape: the network page once "Tracer" shows.
step_network_custom() {
    local before
    click_on IdBackToCreation
    click_on IdLayers
    xdotool key --repeat 12 BackSpace
    xdotool type --delay 30 "20 20"
    click_on IdThreshold
    xdotool key --repeat 12 BackSpace
    xdotool type --delay 30 "0.3"
    before=$(pixel $(spot IdTrace 80 16))
    # The spiral network of the earlier step is unsaved: the first click asks, the second goes on.
    click_on IdLearn
    rest
    shoot replace_question
    click_on IdLearn
    wait_for 120 pixel_differs $(spot IdTrace 80 16) "$before" || die "the training did not end; output:"
    rest
    shoot network_custom
}

# "Neurones" on the network page of the "20 20" network: the first page of tiles, the next one,
# then Escape back to the network page.
step_neurons() {
    click_on IdNeuronsButton
    rest
    shoot neurons
    click_on IdNextNeurons
    rest
    shoot neurons_next
    xdotool key Escape
    rest
    shoot neurons_escape
}

# The "20 20" network saved under two names, one too long for its row, then the list of the saved
# networks opened beside "Charger" on the creation page.
step_saved_list() {
    local name
    for name in "formes du lundi" "un reseau au nom bien trop long pour sa ligne"; do
        click_on IdSaveName
        xdotool key --repeat 60 BackSpace
        xdotool type --delay 30 "$name"
        click_on IdSave
    done
    click_on IdCreateMenu
    click_on IdSavedSwitch
    rest
    shoot saved_list
}

# The page "Journal" after the trainings of the steps before.
step_journal() {
    click_on IdJournalMenu
    rest
    shoot journal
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

# Window pixels per picture pixel as times / per, and the screen that holds the window.
scale=${SCALE:-1}
case $scale in
1) times=1 per=1 screen_size=1024x768 ;;
2) times=2 per=1 screen_size=1680x1260 ;;
auto) times=9 per=5 screen_size=1920x1080 ;;  # the window at 1440 x 1080
*) echo "SCALE is 1, 2 or auto" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
work=$build/work
[[ -x $work/varentis ]] || { echo "no program at $work/varentis: build first" >&2; exit 1; }
layout=$("$build/print_screens") || { echo "no $build/print_screens: build first" >&2; exit 1; }

# The point DX, DY pixels into the box of element NAME, as "x y".
spot() {
    awk -v id="$1" -v dx="$2" -v dy="$3" '$2 == id { print $4 + dx, $5 + dy; found = 1 }
        END { exit !found }' <<<"$layout" || { echo "no element $1" >&2; exit 1; }
}
centre() {
    local box
    box=$(awk -v id="$1" '$2 == id { print int($6 / 2), int($7 / 2) }' <<<"$layout")
    spot "$1" $box
}
# A pixel of "Réseau" in the menu bar, shown only while a network is held.
network_probe() { spot IdNetworkMenu 80 8; }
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
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 ${screen_size}x24 \
    3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
wait_for 30 grep -q . "$scratch/display" || { cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$scratch/display")

cp -rL "$work/ressources" "$scratch/ressources"
cp -rL "$work/lecons" "$scratch/lecons"
mkdir "$scratch/neu"
(cd "$scratch" && SDL_VIDEODRIVER=x11 VARENTIS_SCALE=$scale exec "$work/varentis" >"$scratch/stdout.txt" 2>&1) &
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

pointer() { xdotool mousemove $((origin_x + $1 * times / per)) $((origin_y + $2 * times / per)); }
click() { pointer "$1" "$2" && xdotool click 1; }
click_on() { click $(centre "$1"); }
# Clicks the field, erases what it shows and types the text.
type_over() {
    click_on "$1"
    xdotool key --repeat 12 BackSpace
    xdotool type --delay 30 -- "$2"
}
rest() { pointer 796 500; }  # plain background on every page

# The colour of one window pixel, as ImageMagick writes it ("#RRGGBB").
pixel() {
    import -window "$window" -crop "1x1+$(($1 * times / per))+$(($2 * times / per))" +repage txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1
}
pixel_differs() { [[ $(pixel "$1" "$2") != "$3" ]]; }
pixel_is() { [[ $(pixel "$1" "$2") == "$3" ]]; }

# Holds the left button from (x0, y0) to (x1, y1) in twelve steps, long enough on each for the
# program to place a point there.
stroke() {
    local i
    pointer "$1" "$2"
    xdotool mousedown 1
    for ((i = 0; i <= 12; i++)); do
        pointer $(($1 + ($3 - $1) * i / 12)) $(($2 + ($4 - $2) * i / 12))
        sleep 0.15
    done
    xdotool mouseup 1
}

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
# The last network is unsaved: the first Escape asks, the second quits.
xdotool key Escape
sleep 0.2
xdotool key Escape
if wait_for 10 program_ended; then
    code=0
    wait "$program_pid" || code=$?
    program_pid=""
    [[ $code -eq 0 ]] || echo "the program ended with exit code $code" >&2
else
    echo "the program did not end on Escape" >&2
fi
