#!/usr/bin/env bash
# A run as a new user would make it, driven only by mouse clicks and typing through xdotool:
# a fresh clone of this repository (its committed HEAD) is started with scripts/run, on a
# private Xvfb screen without a window manager and with an empty temporary HOME; the run
# adds a folder of generated WAV files through Qt's own folder dialog, picks
# "MP3 (*.mp3)" in the preset chooser, applies it to all rows, converts, closes the progress window and then the
# main window with the close buttons of their title bars. It checks the outputs (count
# and durations) and that no ffmpeg is left, and keeps screenshots to look at.
#
#   tests/e2e/mainwindow-run.sh [work-folder]
#
# Run it by hand; it is not part of ctest, because real X input without a window manager
# depends on timing more than a test may. It waits for windows and pictures, not for
# fixed times. Needs Xvfb, xdotool and ffmpeg (scripts/install-deps installs them). The
# work folder (default: a new folder under /tmp) keeps the clone, its build, run.log and
# the screenshots shot-1-list.png, shot-2-progress.png, shot-3-finished.png and
# shot-4-after.png. A new work folder gets a fresh clone, which scripts/run builds first
# (several minutes); a work folder given again keeps its clone and build and updates them.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# The whole run happens on an X server of its own.
if [ -z "${KELVARO_E2E_SCREEN:-}" ]; then
    KELVARO_E2E_SCREEN=1 exec "$root/tests/support/with-xvfb" "$0" "$@"
fi
work=${1:-$(mktemp -d /tmp/kelvaro-e2e.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
# The size of the screen with-xvfb makes.
screen_w=1280
screen_h=1024
app_pid=
app_may_end=0

log() { echo "[$(date +%T)] $*"; }
fail() {
    echo "FAILED: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        shoot "$work/shot-failed.png" || true
    fi
    exit 1
}

cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# poll SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds; false on timeout.
poll() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        if [ -n "$app_pid" ] && [ "$app_may_end" = 0 ] && ! kill -0 "$app_pid" 2>/dev/null; then
            fail "the program ended unexpectedly (see $work/run.log)"
        fi
        [ $SECONDS -lt $end ] || return 1
        sleep 0.2
    done
}
# wait_for SECONDS WHAT COMMAND...: poll, or fail saying what did not come.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    poll "$seconds" "$@" || fail "timed out after ${seconds}s waiting for $what"
}

shoot() {
    ffmpeg -nostdin -v error -y -f x11grab -video_size ${screen_w}x${screen_h} -i "$DISPLAY" -frames:v 1 "$1"
    log "screenshot $1"
}
# Takes the screen as raw RGB for screen.py.
grab() {
    ffmpeg -nostdin -v error -y -f x11grab -video_size ${screen_w}x${screen_h} -i "$DISPLAY" -frames:v 1 \
        -f rawvideo -pix_fmt rgb24 "$work/screen.rgb"
}
look() { python3 "$here/screen.py" $screen_w $screen_h "$work/screen.rgb" "$@"; }

click() { xdotool mousemove --sync "$1" "$2" click 1; }
# Sets gx gy gw gh to a window's place and size.
geometry() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    gx=$X gy=$Y gw=$WIDTH gh=$HEIGHT
}
# The program's visible top-level windows (children and hidden windows left out).
top_windows() { xdotool search --maxdepth 1 --onlyvisible --pid "$app_pid" 2>/dev/null || true; }
is_visible() { top_windows | grep -qx "$1"; }
is_gone() { ! is_visible "$1"; }
# Sets found to a visible top-level window other than $1 that is at least 200 x 200, so
# that a tooltip is not taken for a dialog.
find_other() {
    local w
    for w in $(top_windows); do
        [ "$w" != "$1" ] || continue
        geometry "$w"
        if [ "$gw" -ge 200 ] && [ "$gh" -ge 200 ]; then
            found=$w
            return 0
        fi
    done
    return 1
}
find_main() {
    main_id=$(xdotool search --maxdepth 1 --onlyvisible --all --pid "$app_pid" --name '^Kelvaro$' 2>/dev/null |
        head -1 || true)
    [ -n "$main_id" ]
}
ffmpeg_children() { pgrep -P "$app_pid" -x ffmpeg >/dev/null; }
duration() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }

# The input files.
log "X server on $DISPLAY"

media="$work/media"
rm -rf "$media"
mkdir -p "$media"
names=(one two three)
# Minutes of sound at a low sample rate: small files that still take a moment to convert.
seconds=(200 300 400)
for i in 0 1 2; do
    ffmpeg -nostdin -v error -y -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=${seconds[i]}" \
        "$media/${names[i]}.wav"
done

if [ -d "$work/clone/.git" ]; then
    # A work folder used again keeps its clone and build, brought to this HEAD.
    log "updating the clone in $work/clone"
    git -C "$work/clone" fetch -q "$root" HEAD
    git -C "$work/clone" reset -q --hard FETCH_HEAD
else
    log "cloning $root into $work/clone"
    git clone -q "$root" "$work/clone"
fi
# Which category and row of the chooser hold MP3: the chooser lists three categories of
# its own first, then those of the built-in file; a category's presets sorted by name,
# without those this ffmpeg cannot write (no muxer for the format, or no encoder for the
# audio codec: AMR on Debian).
read -r category_row preset_row < <(python3 - "$work/clone/resources/convert_presets_app_audio_only.xml" <<'EOF'
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

def listing(what):
    text = subprocess.run(['ffmpeg', '-hide_banner', what], capture_output=True, text=True).stdout
    return text.splitlines()

muxers = {line.split()[1] for line in listing('-muxers') if re.match(r'^ [ D]E ', line)}
codecs = set()
for line in listing('-encoders'):
    match = re.match(r'^ A\S{5} (\S+)', line)
    if match:
        codec = re.search(r'\(codec (\S+)\)', line)
        codecs.add(codec.group(1) if codec else match.group(1))

root = ET.parse(sys.argv[1]).getroot()
writable = set()
for preset in root.iter('Preset'):
    settings = preset.find('Settings')
    # The catalogue's second Matroska entry ("matroska2") is its audio-only one.
    muxer = re.sub(r'^matroska\d+$', 'matroska', settings.get('DstFormatName'))
    codec = settings.get('DstAudioCodecName')
    if muxer in muxers and (not codec or codec in codecs):
        writable.add(preset.get('Name'))
for index, category in enumerate(root.iter('Category')):
    names = [ref.get('Name') for ref in category.iter('PresetRef') if ref.get('Name') in writable]
    if 'MP3 (*.mp3)' in names:
        names.sort(key=str.lower)
        print(3 + index, names.index('MP3 (*.mp3)'))
        break
EOF
)
[ -n "${preset_row:-}" ] || fail "no category of the built-in presets holds MP3"

home="$work/home"
rm -rf "$home" "$work/runtime"
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
log "starting scripts/run (it builds first; see $work/run.log)"
# The compiler cache stays the user's own, whatever HOME the program gets.
(cd "$work/clone" && exec env -u QT_QPA_PLATFORM -u SDL_VIDEODRIVER HOME="$home" \
    XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy CCACHE_DIR="$(ccache -k cache_dir)" \
    CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" scripts/run) >"$work/run.log" 2>&1 &
app_pid=$!
wait_for 3600 "the main window" find_main
geometry "$main_id"
mx=$gx my=$gy mw=$gw mh=$gh
log "main window $main_id at $mx,$my, ${mw}x$mh"

# The toolbar under the 30 pixel title bar: a 4 pixel separator, then 50 x 50 buttons one
# pixel apart: "Add file(s)", "Add folder".
log "adding $media through the folder dialog"
click $((mx + 81)) $((my + 55))
wait_for 30 "the folder dialog" find_other "$main_id"
folder_dialog=$found
geometry "$folder_dialog"
# Without a window manager the keys go to the window under the pointer.
xdotool mousemove --sync $((gx + gw / 2)) $((gy + gh - 30))
xdotool type --delay 30 "$media"
for attempt in 1 2 3; do
    # A completer's popup may take the first Return.
    xdotool key Return
    if poll 5 is_gone "$folder_dialog"; then
        break
    fi
done
is_gone "$folder_dialog" || fail "the folder dialog did not take $media"

# Each row starts with its teal picture; three of them, each apart, make the full list.
rows_shown() {
    grab
    [ "$(look clusters $((mx + 20)) $((my + 80)) $((mx + 140)) $((my + mh - 150)) 236E77 30)" = 3 ]
}
wait_for 60 "three rows in the list" rows_shown
xdotool mousemove --sync $((mx + mw / 3)) $((my + mh - 160))
shoot "$work/shot-1-list.png"

# Without a window manager nobody gives the main window the focus back after the dialog:
# a click on its status bar does. A chooser opened while the window is being activated
# would lose the focus at once and close.
main_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main_id" ]; }
click $((mx + mw / 3)) $((my + mh - 8))
wait_for 10 "the main window to take the focus" main_has_focus

# The preset combo: the white field in the upper row of the bottom area.
log "choosing MP3 in the preset chooser (category row $category_row, preset row $preset_row)"
grab
combo_y=$((my + mh - 86))
read -r combo_x0 combo_x1 < <(look runx $((mx + 40)) $((mx + mw / 2)) $combo_y FFFFFF 0) ||
    fail "no preset combo found on row $combo_y"
click $(((combo_x0 + combo_x1) / 2)) $combo_y
wait_for 10 "the preset chooser" find_other "$main_id"
chooser=$found
geometry "$chooser"
cx=$gx cy=$gy cw=$gw ch=$gh
list_background=D9E2E6
grab
list_top=$(look firsty $((cx + 100)) $cy $((cy + ch - 1)) $list_background 6)
[ -n "$list_top" ] || fail "no category list in the chooser"
# Rows are 35 pixels high; hovering a category shows its presets.
row_height=35
xdotool mousemove --sync $((cx + 100)) $((list_top + category_row * row_height + row_height / 2))
preset_y=$((list_top + preset_row * row_height + row_height / 2))
[ $((preset_y + row_height / 2)) -lt $((cy + ch)) ] || fail "the MP3 row lies below the chooser's list"
preset_listed() {
    grab
    local x0=$((cx + 230)) x1=$((cx + cw - 60)) y0=$((preset_y - 12)) y1=$((preset_y + 12)) count
    count=$(look box $x0 $y0 $x1 $y1 $list_background 6 | awk '{print $5}')
    # The row's icon and text cover part of it once the list is filled.
    [ $(((x1 - x0 + 1) * (y1 - y0 + 1) - ${count:-0})) -gt 300 ]
}
wait_for 10 "the presets of the category" preset_listed
click $((cx + 350)) $preset_y
wait_for 10 "the chooser to close" is_gone "$chooser"

# The chooser gave the preset to the selected rows, and none is selected: "Apply to all",
# whose check mark is the only orange one left of Convert while nothing is selected.
xdotool mousemove --sync $((mx + 10)) $((my + 100))
grab
read -r bx0 by0 bx1 by1 _ < <(look box $((mx + mw / 2)) $((my + mh - 150)) $((mx + mw - 1)) $((my + mh - 1)) ED611D 8) ||
    fail "no Convert button found"
read -r ax0 _ ax1 _ _ < <(look box $combo_x1 $((combo_y - 14)) $((bx0 - 1)) $((combo_y + 14)) FF961E 12) ||
    fail "no enabled Apply to all button found"
log "applying the preset to all rows"
click $((ax1 + 30)) $combo_y

log "converting"
click $(((bx0 + bx1) / 2)) $(((by0 + by1) / 2))
wait_for 30 "the progress window" find_other "$main_id"
progress=$found
shoot "$work/shot-2-progress.png"
geometry "$progress"
px=$gx py=$gy pw=$gw ph=$gh
# Finished: the total bar turned green ("All tasks completed") and no ffmpeg runs.
finished() {
    ffmpeg_children && return 1
    grab
    local count
    count=$(look box $px $((py + ph - 80)) $((px + pw - 1)) $((py + ph - 1)) 77C667 8 | awk '{print $5}')
    [ "${count:-0}" -gt 2000 ]
}
wait_for 300 "the end of the run" finished
shoot "$work/shot-3-finished.png"
# The ended run's window holds nothing of the output folder: a stick could be unmounted.
held=$(find /proc/[0-9]*/fd -lname "$home/Documents/kelvaro/output*" 2>/dev/null || true)
[ -z "$held" ] || fail "the output folder is still held open: $held"

log "closing the progress window and the main window by their close buttons"
# The title bar's close button: 24 x 24, 5 pixels from the right, 3 from the top.
click $((px + pw - 17)) $((py + 15))
wait_for 10 "the progress window to close" is_gone "$progress"
wait_for 10 "the main window to come back" is_visible "$main_id"
shoot "$work/shot-4-after.png"
app_may_end=1
click $((mx + mw - 17)) $((my + 15))
app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 60 "the program to end" app_gone
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" = 0 ] || fail "the program ended with status $status"

left=$(pgrep -a -x ffmpeg | grep -F -- "$work" || true)
[ -z "$left" ] || fail "ffmpeg left running: $left"

mapfile -t outputs < <(find "$home" -name '*.mp3' | sort)
[ ${#outputs[@]} = 3 ] || fail "expected 3 MP3 files under $home, found ${#outputs[@]}: ${outputs[*]}"
for name in "${names[@]}"; do
    output=$(printf '%s\n' "${outputs[@]}" | grep "/$name.mp3\$" || true)
    [ -n "$output" ] || fail "no $name.mp3 among ${outputs[*]}"
    want=$(duration "$media/$name.wav")
    got=$(duration "$output")
    # Two MP3 frames of 1152 samples at 44.1 kHz.
    python3 -c "import sys; sys.exit(abs($got - $want) > 2 * 1152 / 44100)" ||
        fail "$output lasts $got s, its source $want s"
    log "$output: $got s (source $want s)"
done
log "passed; look at $work/shot-*.png"
