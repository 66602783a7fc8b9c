#!/bin/bash
# The program on a real X server with a window manager: its frame is one
# managed, decorated window with the document's title, File Open adds a
# dialog transient for it, a pop-up menu is an override-redirect window at
# the menu's place, closing from the window manager runs the program's close
# path, and the root window shows no desktop background of the program's.
#
# Its windows, with the window manager's frame, lie on the screen, the
# frame centred as the program centres it; they carry the application's
# class, which the desktop entry names.
#
# Usage: desktop_check.sh PROGRAM SAMPLE_BUSINESS_FILE [SCREEN_SIZE]
# Exits 77 (skipped) where no X server can be started here.
set -u
program=$1
sample=$2
desktop_screen=${3:-1280x1024}

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

for tool in Xvfb openbox xdotool xwininfo xprop xwd python3; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/desktop_check.XXXXXX")
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null
        wait "${pids[$i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/start_desktop.sh"
start_desktop

cp "$sample" "$work/Sample.qor"
# The program runs from a folder of its own, with the user's folders of this
# run's own (its single-copy lock is in the runtime folder), so other tests
# running the build's copy meanwhile are neither turned away nor left a lock
# file.  Code is hard-linked, the rest copied, so nothing this run writes
# reaches back into the build.
bin=$(dirname "$program")
mkdir -p "$work/program"
for file in "$bin"/*; do
    [ -f "$file" ] || continue
    name=$(basename "$file")
    [ "$name" = 'QOROPEN.$$$' ] && continue
    case "$name" in
    QOR | *.so*) ln "$file" "$work/program/$name" 2>/dev/null || cp "$file" "$work/program/$name" ;;
    *) cp "$file" "$work/program/$name" ;;
    esac
done
program="$work/program/$(basename "$program")"
export QOR_INSTANCE_DIR="$work/instances"
mkdir -p -m 700 "$QOR_INSTANCE_DIR"
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# Every window the window manager takes in, from before the program starts.
if command -v xev >/dev/null; then
    xev -root -event substructure >"$work/xev.log" 2>&1 &
    pids+=($!)
fi
(cd "$(dirname "$program")" && exec "$program" "$work/Sample.qor") >"$work/qor.log" 2>&1 &
qor=$!
pids+=($qor)

title="Sample.qor - Quorvane"
frame_of() { windows_titled "$title"; }
has_frame() { [ -n "$(frame_of)" ]; }
await has_frame || fail "no window titled \"$title\" (program output: $(cat "$work/qor.log"))"
frames=$(frame_of | wc -l)
[ "$frames" = 1 ] || fail "$frames windows titled \"$title\""
frame=$(frame_of)
# Shown once: a frame unmapped and mapped again while the program starts
# (a flicker) is taken in by the window manager twice.
if [ -s "$work/xev.log" ]; then
    sleep 1
    taken=$(grep -c "window $(printf '0x%x' "$frame"), parent" "$work/xev.log")
    [ "$taken" = 1 ] || fail "the window manager took the frame in $taken times"
fi

# Managed and decorated: the window manager put a frame around it.
await sh -c "xprop -id $frame _NET_FRAME_EXTENTS | grep -q '='" ||
    fail "the frame is not decorated by the window manager"
read -r fw fh < <(xwininfo -id "$frame" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$fw" -ge 400 ] && [ "$fh" -ge 300 ] || fail "the frame's window is only ${fw}x${fh}"
echo "frame: window $frame, ${fw}x${fh}"

# Placed as the program places it, centred on the screen, not a title bar
# lower; nothing of it off the screen.
on_screen "$frame" "the frame"
read -r left top right bottom < <(framed_rect "$frame")
read -r sw sh < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
off_x=$(((left + right) / 2 - sw / 2))
off_y=$(((top + bottom) / 2 - sh / 2))
[ "${off_x#-}" -le 4 ] && [ "${off_y#-}" -le 4 ] ||
    fail "the frame, framed at $left,$top to $right,$bottom, is not centred on the ${sw}x${sh} screen"
# The class the desktop entry names, so a task bar shows the entry's name
# and icon for the program's windows.
class=$(xprop -id "$frame" WM_CLASS | sed 's/.*= *//')
[ "$class" = '"quorvane", "Quorvane"' ] || fail "the frame's class is $class"
entry_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../desktop/quorvane.desktop")
[ "$entry_class" = Quorvane ] || fail "the desktop entry names the class \"$entry_class\""

# The windows mapped on the root, override-redirect or not.
mapped() {
    xwininfo -root -children | awk '/^ +0x/{print $1}' | while read -r w; do
        info=$(xwininfo -id "$w")
        echo "$info" | grep -q 'Map State: IsViewable' || continue
        echo "$w $(echo "$info" | awk '/Override Redirect State:/{print $4}')"
    done
}
transient_for_frame() {
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        [ "$w" = "$frame" ] && continue
        xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "$(printf '0x%x' "$frame")" && echo "$w"
    done
}

# The to-do list's reminder comes up as the program becomes active when
# items of the sample's list fall due: it goes first, or File Open would
# wait behind it.
xdotool windowactivate --sync "$frame" 2>/dev/null
has_reminder() { [ -n "$(windows_titled Reminder)" ]; }
if await_seconds=3 await has_reminder; then
    reminder=$(windows_titled Reminder | head -n 1)
    xdotool windowactivate --sync "$reminder" 2>/dev/null
    xdotool key --clearmodifiers Escape
    await eval '! has_reminder' || fail "the reminder did not close"
fi

# File Open: a second window, transient for the frame.
xdotool windowactivate --sync "$frame" 2>/dev/null
xdotool key --clearmodifiers ctrl+o
open_dialog() {
    for w in $(transient_for_frame); do
        xprop -id "$w" WM_NAME | grep -q '= "Open"$' && echo "$w"
    done
}
has_dialog() { [ -n "$(open_dialog)" ]; }
await has_dialog || fail "File Open showed no window transient for the frame"
dialog=$(open_dialog | head -n 1)
echo "File Open: window $dialog ($(xprop -id "$dialog" WM_NAME | cut -d= -f2))"
# Typed as a dialog, and offered no maximise.  (Openbox still draws the
# buttons of its theme's title layout on every decorated window; those whose
# action is not allowed do nothing.)
xprop -id "$dialog" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
    fail "the File Open dialog is not typed as a dialog"
if xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE; then
    fail "the window manager offers to maximise the File Open dialog"
fi
on_screen "$dialog" "the File Open dialog"
xdotool key --clearmodifiers Escape
await eval '! has_dialog' || fail "the File Open dialog did not close"

# A pop-up menu: Alt+F opens the File menu below the menu bar.
before=$(mapped | awk '$2=="yes"{print $1}')
xdotool windowactivate --sync "$frame" 2>/dev/null
xdotool key --clearmodifiers alt+f
popup_of() { comm -13 <(echo "$before" | sort) <(mapped | awk '$2=="yes"{print $1}' | sort); }
has_popup() { [ -n "$(popup_of)" ]; }
await has_popup || fail "the File menu showed no override-redirect window"
popup=$(popup_of | head -n 1)
read -r px py < <(xwininfo -id "$popup" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')
read -r fx fy < <(xwininfo -id "$frame" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')
echo "File menu: window $popup at $px,$py; frame's client at $fx,$fy"
# Just below the menu bar, at the frame's left.
[ $((px - fx)) -ge -4 ] && [ $((px - fx)) -le 40 ] && [ $((py - fy)) -ge 10 ] &&
    [ $((py - fy)) -le 40 ] || fail "the File menu is not below the menu bar"

# A picture of the whole screen: no teal desktop anywhere.
xwd -root -silent >"$work/root.xwd" || fail "no screenshot of the root window"
teal=$(python3 - "$work/root.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
size, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
pixels = data[size + 12 * ncolors:]
step = bpp // 8
if step not in (3, 4):
    print("a picture of", bpp, "bits per pixel, with")
    sys.exit()
# Where blue, green and red lie in each pixel, by the byte order.
at = (0, 1, 2) if order == 0 else (step - 1, step - 2, step - 3)
count = 0
for y in range(height):
    row = pixels[y * line:y * line + width * step]
    b, g, r = (row[i::step] for i in at)
    count += sum(1 for x, y2, z in zip(b, g, r) if x == 0x80 and y2 == 0x80 and z == 0)
print(count)
PY
)
[ "$teal" = 0 ] || fail "the screen shows $teal pixels of the teal desktop"
xdotool key --clearmodifiers Escape

# Closing from the window manager runs the program's close path: the
# program ends by itself.
xdotool windowactivate --sync "$frame" 2>/dev/null
xdotool key --clearmodifiers alt+F4
await sh -c "! kill -0 $qor 2>/dev/null" || fail "closing the frame from the window manager did not end the program"
wait "$qor"
code=$?
[ "$code" = 0 ] || fail "the program exited with $code: $(cat "$work/qor.log")"
echo "1 passed, 0 failed"
