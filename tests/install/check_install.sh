#!/usr/bin/env bash
# Install and package checks, run by ctest (label "install"):
#   check_install.sh tree      BUILD SCRATCH  make install into a scratch DESTDIR, two prefixes
#   check_install.sh launcher  BUILD SCRATCH  the installed launcher under a private Xvfb
#   check_install.sh package   BUILD SCRATCH  the Debian package: lintian, fields, contents, the
#                                             manual pages, the commands' options, and the
#                                             extracted package started like an installed one
#   check_install.sh uninstall BUILD SCRATCH  make install then make uninstall leave nothing
#   check_install.sh bare      BUILD SCRATCH  a configuration without tests needs no test tool,
#                                             and make install and make package ask for none
# SCRATCH is emptied first and kept afterwards for a look at what failed. The environment gives
# VARENTIS_FONT, the font file, and VARENTIS_FONT_PACKAGE, the Debian package that holds it.
set -euo pipefail

mode=$1
build=$(readlink -f -- "$2")
scratch=$3
source_dir=$(readlink -f -- "$(dirname -- "$0")/../..")

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

note() { printf -- '-- %s\n' "$*"; }

rm -rf -- "$scratch"
mkdir -p -- "$scratch"
scratch=$(readlink -f -- "$scratch")

font=${VARENTIS_FONT:?}
font_package=${VARENTIS_FONT_PACKAGE:?}

# Every image the program reads from ressources/; the font redensek.ttf is a link beside them.
images=(apercu.png background.png bouton1.png bouton2.png bouton3.png home.png saisie.png
        switch1.png switchab.png varentis.png)

# Manual pages, under the prefix.
manual_pages=(share/man/man1/varentis.1.gz share/man/man1/varentis-vrt.1.gz)

# ---- the installed tree

# Checks that ressources/redensek.ttf of the tree installed under root, staged under stage for
# its place in the system ${root#$stage}, is a link to the font package's file: relative when
# that place shares its top-level folder with the font (Debian's rule), absolute otherwise.
check_font_link() {
    local root=$1 stage=$2
    local link=$root/share/varentis/ressources/redensek.ttf
    [[ -L "$link" ]] || fail "$link is not a symbolic link"
    local target place
    target=$(readlink -- "$link")
    place=${root#"$stage"}/share/varentis/ressources
    [[ "$place" == /* ]] || fail "cannot tell the place of $root in the system"
    local place_top=${place#/} font_top=${font#/}
    if [[ "${place_top%%/*}" == "${font_top%%/*}" ]]; then
        [[ "$target" != /* ]] || fail "$link is absolute within one top-level folder: $target"
        [[ "$(realpath -m -- "$place/$target")" == "$font" ]] ||
            fail "$link leads to $place/$target, not $font"
    else
        [[ "$target" == "$font" ]] || fail "$link leads to $target, not $font"
    fi
    [[ "$(dpkg-query -S "$font" | cut -d: -f1)" == "$font_package" ]] ||
        fail "$font is not a file of $font_package"
}

# The AppStream metainfo of the tree installed under root: valid without warnings, and naming
# the installed desktop entry.
check_metainfo() {
    local root=$1
    local metainfo=$root/share/metainfo/org.varentis.varentis.metainfo.xml
    [[ -f "$metainfo" ]] || fail "no metainfo $metainfo"
    local code=0
    appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/appstream.log" 2>&1 || code=$?
    cat "$scratch/appstream.log"
    (( code == 0 )) || fail "appstreamcli refused the metainfo (code $code)"
    ! grep -q '^[EW]: ' "$scratch/appstream.log" || fail "appstreamcli reports errors or warnings"
    local desktop_id
    desktop_id=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [[ -n "$desktop_id" && -f "$root/share/applications/$desktop_id" ]] ||
        fail "the metainfo names the desktop entry '$desktop_id', which is not installed"
}

# Checks the tree installed under root for a prefix (e.g. $scratch/stage/usr), staged under
# stage.
check_tree() {
    local root=$1 stage=$2
    local f
    for f in bin/varentis bin/varentis-vrt libexec/varentis/varentis; do
        [[ -f "$root/$f" && -x "$root/$f" ]] || fail "$root/$f is not an installed program"
    done
    for f in "${images[@]}"; do
        cmp -s -- "$build/work/ressources/$f" "$root/share/varentis/ressources/$f" ||
            fail "$root/share/varentis/ressources/$f is not the build's $f"
    done
    for f in "$build"/work/lecons/*.lecon; do
        cmp -s -- "$f" "$root/share/varentis/lecons/${f##*/}" ||
            fail "$root/share/varentis/lecons/${f##*/} is not the build's lesson"
    done
    check_font_link "$root" "$stage"
    for f in "${manual_pages[@]}" share/doc/varentis/copyright share/doc/varentis/changelog.gz; do
        [[ -f "$root/$f" ]] || fail "$root/$f is not installed"
    done
    check_metainfo "$root"
    local icon
    icon=$(file -b -- "$root/share/icons/hicolor/48x48/apps/varentis.png")
    [[ "$icon" == 'PNG image data, 48 x 48'* ]] || fail "the icon is not a 48 x 48 PNG: $icon"
    desktop-file-validate "$root/share/applications/varentis.desktop" ||
        fail "the desktop entry does not validate"
    grep -qx 'Exec=varentis' "$root/share/applications/varentis.desktop" || fail "the entry does not start varentis"
    grep -qx 'Icon=varentis' "$root/share/applications/varentis.desktop" || fail "the entry names another icon"
    ! grep -q -- "$build" "$root/bin/varentis" || fail "the launcher names the build folder"
    [[ ! -e "$root/share/varentis/neu" ]] || fail "a neu/ folder was installed"
}

run_tree() {
    note "make install with DESTDIR and PREFIX"
    # -o installable: the tree is built already, and a build now would disturb the tests running
    # beside this one.
    make -s -C "$source_dir" -o installable install BUILD="$build" DESTDIR="$scratch/stage" PREFIX=/opt/varentis \
        >/dev/null
    check_tree "$scratch/stage/opt/varentis" "$scratch/stage"
    note "cmake --install with DESTDIR and --prefix /usr"
    DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >/dev/null
    check_tree "$scratch/stage/usr" "$scratch/stage"
}

# ---- the launcher under Xvfb

xvfb_pid=""
program_pid=""

lintian_place=""

stop_children() {
    [[ -z "$program_pid" ]] || kill "$program_pid" 2>/dev/null || true
    [[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null || true
    [[ -z "$lintian_place" ]] || rm -rf -- "$lintian_place"
}
trap stop_children EXIT

# 1 while the process runs (a process that ended but was not waited for does not count).
running() {
    [[ "$(ps -o stat= -p "$1" || true)" == [^Z]* ]]
}

# Starts a private X server and exports its DISPLAY.
start_x() {
    local number_file=$scratch/display
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$number_file" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    local i
    for i in $(seq 100); do
        [[ -s "$number_file" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
        sleep 0.1
    done
    [[ -s "$number_file" ]] || fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n 1 "$number_file")"
    unset SDL_VIDEODRIVER XAUTHORITY
}

# Runs the launcher from folder with the environment in the remaining arguments (NAME=VALUE...),
# waits for its window to be drawn and checks that the program runs in expected_work.
open_session() {
    local launcher=$1 folder=$2 expected_work=$3
    shift 3
    (cd -- "$folder" && exec env "$@" "$launcher" >"$scratch/session.log" 2>&1) &
    program_pid=$!
    local window="" i
    for i in $(seq 300); do
        running "$program_pid" || fail "the program ended at start: $(cat "$scratch/session.log")"
        window=$(xdotool search --onlyvisible --name '^Varentis$' 2>/dev/null | head -n 1) || true
        [[ -z "$window" ]] || break
        sleep 0.1
    done
    [[ -n "$window" ]] || fail "no window appeared: $(cat "$scratch/session.log")"
    [[ "$(readlink -f "/proc/$program_pid/cwd")" == "$expected_work" ]] ||
        fail "the program does not run in $expected_work"
    [[ "$(readlink -f "/proc/$program_pid/exe")" == */libexec/varentis/varentis ]] ||
        fail "the launcher did not start the installed program"
    # The window may be mapped before its first frame is drawn. The whole screen is taken, as
    # the window is centred on it.
    local colours=0
    for i in $(seq 100); do
        import -display "$DISPLAY" -window root "$scratch/screen.png"
        colours=$(convert "$scratch/screen.png" -format %k info:)
        (( colours <= 16 )) || break
        sleep 0.1
    done
    (( colours > 16 )) || fail "the window shows nothing but $colours colours"
}

# Ends the open session with Escape and checks that the program ended well.
close_session() {
    local i
    # Without a window manager the keyboard goes to the window under the pointer.
    for i in $(seq 100); do
        (( i % 20 != 1 )) || xdotool mousemove 512 384 key Escape
        running "$program_pid" || break
        sleep 0.1
    done
    if running "$program_pid"; then fail "Escape did not end the program"; fi
    local code=0
    wait "$program_pid" || code=$?
    program_pid=""
    (( code == 0 )) || fail "the program ended with code $code: $(cat "$scratch/session.log")"
}

# A whole session that only starts and ends: arguments as for open_session.
start_session() {
    open_session "$@"
    close_session
}

# ---- driving the window: 800 x 600, centred on the 1024 x 768 screen, coordinates in the window;
# elements are named by their ids, their boxes read from the build's print_screens

window_x=112
window_y=84

# The box of element NAME as "x y w h", from the layout the build prints.
box() {
    [[ -n ${layout:-} ]] || layout=$("$build/print_screens") || fail "no $build/print_screens"
    awk -v id="$1" '$2 == id { print $4, $5, $6, $7; found = 1 } END { exit !found }' <<<"$layout" ||
        fail "no element $1"
}

# The point DX, DY pixels into the box of element NAME, as "x y".
spot() {
    local b
    b=($(box "$1"))
    echo $((b[0] + $2)) $((b[1] + $3))
}
centre() {
    local b
    b=($(box "$1"))
    echo $((b[0] + b[2] / 2)) $((b[1] + b[3] / 2))
}

click() {
    xdotool mousemove $((window_x + $1)) $((window_y + $2)) click 1
    sleep 0.2
}
click_on() { click $(centre "$1"); }

# Types text into the field NAME in place of its first erase_count characters.
type_into() {
    local field=$1 erase_count=$2 text=$3
    click_on "$field"
    (( erase_count == 0 )) || xdotool key --delay 30 $(printf 'BackSpace %.0s' $(seq "$erase_count"))
    xdotool type --delay 30 "$text"
    sleep 0.2
}

# A fingerprint of the pixels of the window's rectangle w x h at (x, y).
region() {
    import -display "$DISPLAY" -window root "$scratch/region.png"
    convert "$scratch/region.png" -crop "$3x$4+$((window_x + $1))+$((window_y + $2))" +repage rgb:- |
        md5sum
}

# The colours of the window's pixels at the coordinate pairs given, separated by spaces.
pixels() {
    import -display "$DISPLAY" -window root "$scratch/pixels.png"
    local format=""
    while (( $# >= 2 )); do
        format+="%[pixel:p{$((window_x + $1)),$((window_y + $2))}] "
        shift 2
    done
    convert "$scratch/pixels.png" -format "${format% }" info:
}

# The place of the "Reseau" menu button, shown only while a network is held.
network_menu() { region $(box IdNetworkMenu); }

# Loads name from the creation page by typing it into the name field and pressing Return, then
# waits for the "Reseau" menu button to appear over the empty place.
load_by_name() {
    local name=$1 erase_count=$2 empty=$3 i
    click_on IdCreateMenu
    type_into IdLoadName "$erase_count" "$name"
    xdotool key Return
    for i in $(seq 50); do
        [[ "$(network_menu)" == "$empty" ]] || return 0
        sleep 0.1
    done
    fail "loading $name did not show the network menu"
}

# Checks the user's working folder after a session.
check_work() {
    local work=$1 data=$2
    [[ -d "$work/neu" ]] || fail "$work/neu was not created"
    [[ -L "$work/ressources" ]] || fail "$work/ressources is not a link"
    [[ "$(readlink -f "$work/ressources")" == "$(readlink -f "$data")" ]] ||
        fail "$work/ressources leads to $(readlink -f "$work/ressources"), not $data"
}

run_launcher() {
    # Under /opt the font link is absolute, so that the staged tree, and the same tree moved,
    # work as installed ones (under /usr it is relative to its place in the system).
    DESTDIR="$scratch/stage" cmake --install "$build" --prefix /opt/varentis >/dev/null
    check_font_link "$scratch/stage/opt/varentis" "$scratch/stage"
    local launcher=$scratch/stage/opt/varentis/bin/varentis
    local data=$scratch/stage/opt/varentis/share/varentis/ressources
    local home=$scratch/home xdg=$scratch/xdg
    mkdir -p "$home" "$xdg" "$scratch/elsewhere" "$scratch/another"
    start_x

    note "first start: the working folder is made under XDG_DATA_HOME"
    start_session "$launcher" "$scratch/elsewhere" "$xdg/varentis" HOME="$home" XDG_DATA_HOME="$xdg"
    check_work "$xdg/varentis" "$data"
    [[ ! -e "$home/.local" ]] || fail "the default folder was used although XDG_DATA_HOME is set"

    note "a network in the user's neu/ is loaded by name, and \"Sauvegarder\" saves there"
    local neu=$xdg/varentis/neu
    printf 'x,y,class\n0,0,A\n4,4,B\n1,3,A\n3,1,B\n2,2,A\n' >"$scratch/points.csv"
    "$scratch/stage/opt/varentis/bin/varentis-vrt" new --points "$scratch/points.csv" --layers "4" \
        "$neu/essai.vrt" >/dev/null
    printf 'pts_boucle=50;' >"$xdg/varentis/varentis.conf"
    open_session "$launcher" "$scratch/another" "$xdg/varentis" HOME="$home" XDG_DATA_HOME="$xdg"
    local empty
    empty=$(network_menu)
    click_on IdCreateMenu
    type_into IdLoadName 0 absent
    xdotool key Return
    sleep 1
    [[ "$(network_menu)" == "$empty" ]] || fail "a name without a file showed the network menu"
    load_by_name essai 6 "$empty"
    note "the loaded points are on the drawing page, in their colours, y upwards"
    click_on IdDrawButton
    xdotool mousemove 1000 700
    sleep 0.3
    # The drawing area is 400 x 400; the points were fitted to (0.25, 0.75), (0.75, 0.25) and
    # (0.5, 0.5), and nothing lies halfway between the first and the centre.
    local colours_seen
    colours_seen=$(pixels $(spot IdDrawingArea 100 100) $(spot IdDrawingArea 300 300) \
        $(spot IdDrawingArea 200 200) $(spot IdDrawingArea 200 150))
    [[ "$colours_seen" == 'srgb(255,128,0) srgb(0,128,255) srgb(255,128,0) srgb(0,0,0)' ]] ||
        fail "the drawing page shows $colours_seen"
    click_on IdNetworkMenu
    type_into IdSaveName 5 copie
    click_on IdSave
    local i
    for i in $(seq 50); do
        [[ -f "$neu/copie.vrt" ]] && break
        sleep 0.1
    done
    [[ -f "$neu/copie.vrt" ]] || fail "\"Sauvegarder\" wrote nothing into $neu"
    cmp -s "$neu/essai.vrt" "$neu/copie.vrt" || fail "the saved network differs from the loaded one"
    close_session
    [[ "$(cat "$xdg/varentis/varentis.conf")" == 'pts_boucle=50;' ]] || fail "the user's settings were changed"

    note "the saved network is found from another folder in the next session"
    open_session "$launcher" "$scratch/elsewhere" "$xdg/varentis" HOME="$home" XDG_DATA_HOME="$xdg"
    load_by_name copie 0 "$(network_menu)"
    close_session

    note "a moved installation renews the link"
    cp -a "$scratch/stage" "$scratch/moved"
    rm -rf "$scratch/stage"
    start_session "$scratch/moved/opt/varentis/bin/varentis" "$scratch/elsewhere" "$xdg/varentis" \
        HOME="$home" XDG_DATA_HOME="$xdg"
    check_work "$xdg/varentis" "$scratch/moved/opt/varentis/share/varentis/ressources"
    launcher=$scratch/moved/opt/varentis/bin/varentis
    data=$scratch/moved/opt/varentis/share/varentis/ressources

    note "a broken link is renewed; without XDG_DATA_HOME the folder is under HOME"
    mkdir -p "$home/.local/share/varentis"
    ln -s "$scratch/nowhere" "$home/.local/share/varentis/ressources"
    start_session "$launcher" "$scratch/elsewhere" "$home/.local/share/varentis" -u XDG_DATA_HOME HOME="$home"
    check_work "$home/.local/share/varentis" "$data"

    note "a relative XDG_DATA_HOME is ignored"
    start_session "$launcher" "$scratch/elsewhere" "$home/.local/share/varentis" HOME="$home" XDG_DATA_HOME=relative
    [[ ! -e "$scratch/elsewhere/relative" ]] || fail "a relative XDG_DATA_HOME was used"

    note "refusals: a real ressources folder is the user's, and HOME is needed"
    local own=$scratch/own
    mkdir -p "$own/varentis/ressources"
    touch "$own/varentis/ressources/mine.png"
    local code=0
    env HOME="$home" XDG_DATA_HOME="$own" "$launcher" 2>"$scratch/refusal.log" || code=$?
    (( code == 1 )) || fail "a real ressources folder was not refused (code $code)"
    grep -q 'is not a link' "$scratch/refusal.log" || fail "no message for a real ressources folder"
    [[ -f "$own/varentis/ressources/mine.png" ]] || fail "the user's folder was touched"
    code=0
    env -u HOME -u XDG_DATA_HOME "$launcher" 2>"$scratch/refusal.log" || code=$?
    (( code == 1 )) || fail "a missing HOME was not refused (code $code)"
    grep -q 'HOME is not set' "$scratch/refusal.log" || fail "no message for a missing HOME"
}

# ---- the Debian package

# Lintian on deb, its report in the file report; fails on any error or warning (information and
# pedantic notes may stay), and on any sign of a build less hardened or less stripped than
# Debian's, or of a spelling note that the package's overrides no longer match. Lintian advises
# against running as root: then it runs as nobody, which may enter none of the checkout's
# folders when the checkout is in root's home. The package, a home and a temporary folder go to
# a folder of lintian's own under /tmp, which lintian runs in.
check_lintian() {
    local deb=$1 report=$2
    local place=${deb%/*}
    local -a run=()
    if (( $(id -u) == 0 )); then
        place=$(mktemp -d /tmp/varentis-lintian.XXXXXX)
        lintian_place=$place
        chmod 755 "$place"
        cp -- "$deb" "$place/"
        chmod 644 "$place/${deb##*/}"
        mkdir "$place/home"
        chown nobody "$place/home"
        run=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$place/home" TMPDIR="$place/home")
    fi
    local code=0
    (cd "$place" && "${run[@]}" lintian --fail-on none --display-info --pedantic "$place/${deb##*/}") \
        >"$report" 2>&1 || code=$?
    cat "$report"
    (( code == 0 )) || fail "lintian could not check $deb (code $code)"
    ! grep -q '^[EW]: ' "$report" || fail "lintian reports errors or warnings"
    local tag
    for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-pie hardening-no-relro \
               binary-has-unneeded-section spelling-error-in-binary unused-override mismatched-override; do
        ! grep -q -- ": $tag " "$report" || fail "lintian reports $tag"
    done
}

# Each manual page renders without a warning, and says what it must: every setting of the
# settings file in varentis(1), every command and option of the help text in varentis-vrt(1).
check_manual_pages() {
    local root=$1
    local page
    for page in "${manual_pages[@]}"; do
        MANWIDTH=80 man --warnings -l "$root/$page" >"$scratch/${page##*/}.txt" 2>"$scratch/man.log" ||
            fail "man cannot render $page: $(cat "$scratch/man.log")"
        [[ ! -s "$scratch/man.log" ]] || fail "man warns about $page: $(cat "$scratch/man.log")"
    done
    local word
    local -a settings
    mapfile -t settings < <(sed -n 's/^ *{"\([a-z_]*\)=".*/\1/p' "$source_dir/app/config.cpp")
    (( ${#settings[@]} == 6 )) || fail "the settings of app/config.cpp were not found: ${settings[*]}"
    for word in "${settings[@]}" '$XDG_DATA_HOME/varentis' neu/ varentis.conf 'EXIT STATUS'; do
        grep -qF -- "$word" "$scratch/varentis.1.gz.txt" || fail "varentis(1) does not name $word"
    done
    local -a words
    mapfile -t words < <("$root/bin/varentis-vrt" --help |
        grep -oE -- '--[a-z]+|^  [a-z]+' | sed 's/^ *//' | sort -u)
    (( ${#words[@]} >= 12 )) || fail "the help text names only ${words[*]}"
    for word in "${words[@]}" 'FILE FORMATS' 'Points files' 'Network files' VRTS 'EXIT STATUS'; do
        grep -qF -- "$word" "$scratch/varentis-vrt.1.gz.txt" ||
            fail "varentis-vrt(1) does not name $word"
    done
}

# --help and --version of command print on standard output and exit with 0; an unknown option
# and an operand give one line on standard error and exit status 2.
check_options() {
    local command=$1 version=$2
    local name=${command##*/} code
    "$command" --help >"$scratch/out" 2>"$scratch/err" || fail "$name --help failed"
    [[ "$(head -n 1 "$scratch/out")" == "Usage: $name "* && ! -s "$scratch/err" ]] ||
        fail "$name --help gives no usage"
    "$command" --version >"$scratch/out" 2>"$scratch/err" || fail "$name --version failed"
    [[ "$(cat "$scratch/out")" == "$name $version" && ! -s "$scratch/err" ]] ||
        fail "$name --version gives '$(cat "$scratch/out")', not '$name $version'"
    local wrong
    for wrong in --frobnicate -x frobnicate; do
        code=0
        "$command" "$wrong" >"$scratch/out" 2>"$scratch/err" || code=$?
        (( code == 2 )) || fail "$name $wrong exits with $code, not 2"
        [[ ! -s "$scratch/out" && "$(wc -l <"$scratch/err")" == 1 ]] ||
            fail "$name $wrong does not give one line on standard error: $(cat "$scratch/err")"
        grep -q "^$name: " "$scratch/err" || fail "$name $wrong: the message does not name $name"
    done
}

run_package() {
    local arch
    arch=$(dpkg --print-architecture)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
        fail "cpack failed: $(cat "$scratch/cpack.log")"
    local deb=$scratch/varentis_1.0.0_${arch}.deb
    [[ -f "$deb" ]] || fail "no $deb: $(ls "$scratch")"

    note "lintian"
    check_lintian "$deb" "$scratch/lintian.log"

    note "package fields"
    [[ "$(dpkg-deb -f "$deb" Package)" == varentis ]] || fail "wrong package name"
    [[ "$(dpkg-deb -f "$deb" Version)" == 1.0.0 ]] || fail "wrong version"
    [[ "$(dpkg-deb -f "$deb" Architecture)" == "$arch" ]] || fail "wrong architecture"
    [[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "no maintainer"
    [[ "$(dpkg-deb -f "$deb" Description)" == *'neural network'* ]] || fail "no description"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    local library
    for library in libsdl1.2debian libsdl-image1.2 libsdl-ttf2.0-0 zlib1g libc6 libstdc++6 \
                   "$font_package"; do
        [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
    done

    note "package contents"
    dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$scratch/contents"
    local path
    for path in ./usr/bin/varentis ./usr/bin/varentis-vrt ./usr/libexec/varentis/varentis; do
        grep -qx -- "-rwxr-xr-x $path" "$scratch/contents" || fail "$path is missing or not executable"
    done
    for path in "${images[@]/#/./usr/share/varentis/ressources/}" ./usr/share/applications/varentis.desktop \
                ./usr/share/icons/hicolor/48x48/apps/varentis.png "${manual_pages[@]/#/./usr/}" \
                ./usr/share/metainfo/org.varentis.varentis.metainfo.xml \
                ./usr/share/doc/varentis/copyright ./usr/share/doc/varentis/changelog.gz; do
        grep -qx -- "-rw-r--r-- $path" "$scratch/contents" || fail "$path is missing from the package"
    done
    grep -qx -- "lrwxrwxrwx ./usr/share/varentis/ressources/redensek.ttf" "$scratch/contents" ||
        fail "the font is not a link in the package"
    [[ -z "$(dpkg-deb -c "$deb" | grep -v ' root/root ' || true)" ]] || fail "files not owned by root"

    note "the unpacked package works as installed"
    dpkg-deb -x "$deb" "$scratch/root"
    check_tree "$scratch/root/usr" "$scratch/root"
    grep -q "^Files: ressources/redensek.ttf" "$scratch/root/usr/share/doc/varentis/copyright" &&
        grep -q "$font_package" "$scratch/root/usr/share/doc/varentis/copyright" ||
        fail "the copyright file does not give the font's licence from $font_package"
    zcat "$scratch/root/usr/share/doc/varentis/changelog.gz" | head -n 1 | grep -q '^varentis (1\.0\.0) ' ||
        fail "the changelog does not begin with this version"
    check_manual_pages "$scratch/root/usr"
    check_options "$scratch/root/usr/bin/varentis" 1.0.0
    check_options "$scratch/root/usr/bin/varentis-vrt" 1.0.0
    # The package's font link is relative to its place in the system: the scratch root gets the
    # font package's file where the system has it, as installing the dependency would.
    mkdir -p "$scratch/root$(dirname -- "$font")"
    ln -s -- "$font" "$scratch/root$font"
    mkdir -p "$scratch/home" "$scratch/elsewhere"
    start_x
    start_session "$scratch/root/usr/bin/varentis" "$scratch/elsewhere" "$scratch/home/.local/share/varentis" \
        -u XDG_DATA_HOME HOME="$scratch/home"
    check_work "$scratch/home/.local/share/varentis" "$scratch/root/usr/share/varentis/ressources"
}

# ---- make uninstall

run_uninstall() {
    local stage=$scratch/stage
    # Other software's files in the folders that the install shares, and a shared folder that
    # the install finds empty: all must stay.
    mkdir -p "$stage/usr/bin" "$stage/usr/share/applications" \
             "$stage/usr/share/icons/hicolor/48x48/apps"
    printf 'other\n' >"$stage/usr/bin/other"
    printf 'other\n' >"$stage/usr/share/applications/other.desktop"
    (cd "$stage" && find . | sort) >"$scratch/before"

    note "make install then make uninstall, DESTDIR and PREFIX=/usr"
    make -s -C "$source_dir" -o installable install BUILD="$build" DESTDIR="$stage" PREFIX=/usr >/dev/null
    [[ -L "$stage/usr/share/varentis/ressources/redensek.ttf" && -f "$stage/usr/bin/varentis" ]] ||
        fail "make install did not install"
    make -s -C "$source_dir" uninstall BUILD="$build" DESTDIR="$stage" >"$scratch/uninstall.log"
    (cd "$stage" && find . | sort) >"$scratch/after"
    [[ -z "$(comm -23 "$scratch/before" "$scratch/after")" ]] ||
        fail "make uninstall removed: $(comm -23 "$scratch/before" "$scratch/after")"
    # What is left beyond the tree as it was may only be the shared folders that the install
    # made (share/man/man1, ...), empty; no file, no link, and none of the project's folders.
    local path
    while IFS= read -r path; do
        [[ -n "$path" ]] || continue
        [[ -d "$stage/$path" && ! -L "$stage/$path" ]] || fail "make uninstall left $path"
        [[ "$path" != *varentis* ]] || fail "make uninstall left the folder $path"
    done < <(comm -13 "$scratch/before" "$scratch/after")
}

# ---- a configuration without the tests

run_bare() {
    note "configuring with BUILD_TESTING=OFF"
    cmake -S "$source_dir" -B "$scratch/bare" -DBUILD_TESTING=OFF >"$scratch/configure.log" 2>&1 ||
        fail "configuring without tests failed: $(cat "$scratch/configure.log")"
    local cache=$scratch/bare/CMakeCache.txt
    local entry
    for entry in GTest_DIR GTEST_INCLUDE_DIR benchmark_DIR X11_X11_INCLUDE_PATH VARENTIS_VALGRIND; do
        ! grep -q "^$entry:" "$cache" || fail "the configuration without tests looked for $entry"
    done
    cmake --build "$scratch/bare" --target help >"$scratch/targets"
    local target
    for target in varentis varentis-vrt uninstall package; do
        grep -qx -- "... $target" "$scratch/targets" || fail "no target $target without tests"
    done
    for target in varentis_tests varentis_e2e varentis_memcheck varentis_bench; do
        ! grep -qx -- "... $target" "$scratch/targets" ||
            fail "the target $target is there without tests"
    done
    note "make install and make package: the run's packages (and the package's), no test tool"
    local goal wanted
    for goal in install package; do
        make -n -C "$source_dir" "$goal" BUILD="$scratch/fresh-$goal" >"$scratch/$goal.commands" ||
            fail "make -n $goal failed"
        wanted=run
        [[ $goal == install ]] || wanted=package
        grep -qx -- "tools/install-deps.sh $wanted" "$scratch/$goal.commands" ||
            fail "make $goal does not install the packages of the set $wanted: $(cat "$scratch/$goal.commands")"
        ! grep -q -- "tools/install-deps.sh test" "$scratch/$goal.commands" ||
            fail "make $goal installs the test tools"
        grep -q -- "-DBUILD_TESTING=OFF" "$scratch/$goal.commands" ||
            fail "make $goal configures a new build folder with the tests"
        ! grep -q -- "-DBUILD_TESTING=ON" "$scratch/$goal.commands" ||
            fail "make $goal turns the tests on"
    done
}

case "$mode" in
    tree) run_tree ;;
    launcher) run_launcher ;;
    package) run_package ;;
    uninstall) run_uninstall ;;
    bare) run_bare ;;
    *) fail "unknown check $mode" ;;
esac
note "passed"
