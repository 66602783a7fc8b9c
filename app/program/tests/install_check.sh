#!/bin/bash
# The program installed as a desktop program: `make install-files` with
# DESTDIR and PREFIX=/usr stages the program, its desktop entry, business-file
# type and icon; the entry passes desktop-file-validate and the desktop maps
# a .qor file to the type; the installed program, started while the whole
# tree is read-only, shows its start page headless by script and writes
# nothing into the tree; and on a real X server with a window manager, a
# .qor file opened through xdg-open starts it on that file.
#
# Usage: install_check.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) where a tool it needs is missing or no X server starts.
set -u
source_dir=$1
build_dir=$2

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

for tool in make desktop-file-validate update-mime-database xdg-mime xdg-open python3; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/install_check.XXXXXX")
pids=()
mounted=""
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null
        wait "${pids[$i]}" 2>/dev/null
    done
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# --- the staged installation ---
stage="$work/stage"
make --no-print-directory -C "$source_dir" install-files DESTDIR="$stage" PREFIX=/usr \
    BUILD_DIR="$build_dir" >"$work/install.log" 2>&1 ||
    fail "make install-files: $(tail -n 5 "$work/install.log")"
usr="$stage/usr"
for file in bin/quorvane lib/quorvane/QOR lib/quorvane/libqorprt.so lib/quorvane/QOR.TTF \
    lib/quorvane/Sample.qor share/quorvane/QOR.OVL share/applications/quorvane.desktop \
    share/mime/packages/quorvane.xml share/icons/hicolor/48x48/apps/quorvane.png \
    share/icons/hicolor/16x16/apps/quorvane.png; do
    [ -e "$usr/$file" ] || fail "make install put no $file under DESTDIR/usr"
done
echo "installed: $(cd "$usr" && find . -maxdepth 3 | wc -l) entries under DESTDIR/usr"

desktop-file-validate "$usr/share/applications/quorvane.desktop" ||
    fail "desktop-file-validate refuses the desktop entry"
grep -q '^MimeType=application/x-quorvane;$' "$usr/share/applications/quorvane.desktop" ||
    fail "the desktop entry names no business-file type"

# A session whose desktop knows the installed tree, with the user's folders
# of this run's own: the command that starts a program in it, in `session`.
in_session() {
    session=(env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$work/home"
        XDG_DATA_DIRS="$usr/share:/usr/share" XDG_DATA_HOME="$work/home/.local/share"
        XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
        XDG_RUNTIME_DIR="$work/runtime" ${DISPLAY:+DISPLAY=$DISPLAY}
        ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS})
}
mkdir -p "$work/home/Documents" "$work/letters"
mkdir -p -m 700 "$work/runtime"
cp "$usr/share/quorvane/Sample.qor" "$work/letters/Books.qor"
in_session
type=$("${session[@]}" xdg-mime query filetype "$work/letters/Books.qor")
[ "$type" = "application/x-quorvane" ] || fail "xdg-mime calls a .qor file \"$type\""

# --- read-only: nothing the installed program does writes into its tree ---
if [ "$(id -u)" = 0 ]; then
    # The superuser writes through permissions: a read-only bind mount in a
    # mount namespace of the checks' own.
    command -v unshare >/dev/null || skip "unshare is not installed"
    readonly_run() {
        unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" "$1" &&
            shift && exec "$@"' sh "$stage" "$@"
    }
    readonly_run true || skip "no read-only bind mount can be made here"
else
    chmod -R a-w "$stage"
    readonly_run() { "$@"; }
fi
touch "$work/before"
sleep 1
cat >"$work/start.script" <<EOF
idle
advance 600
idle
dump $work/start.txt
screenshot $work/start.png
quit
EOF
in_session
readonly_run "${session[@]}" timeout 120 "$usr/bin/quorvane" --headless --script "$work/start.script" \
    >"$work/headless.log" 2>&1 ||
    fail "the installed program did not run headless: $(tail -n 5 "$work/headless.log")"
grep -q 'Failed to load' "$work/headless.log" && fail "$(cat "$work/headless.log")"
[ -s "$work/start.png" ] || fail "no screenshot of the start page"
grep -q 'Quorvane' "$work/start.txt" || fail "no Quorvane window: $(cat "$work/start.txt")"
written=$(find "$stage" -newer "$work/before" | head -n 5)
[ -z "$written" ] || fail "the program wrote into its installed tree: $written"
# A copy that an installation set up writes no desktop entry of its own.
[ ! -e "$work/home/.local/share/applications/quorvane.desktop" ] ||
    fail "the installed program wrote a desktop entry for the user"
cp "$work/start.png" "$build_dir/installed-start-page.png" 2>/dev/null
echo "headless: the start page of the installed program, read-only tree"

# --- a real desktop: xdg-open on a business file ---
for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
source "$(dirname "$0")/start_desktop.sh"
start_desktop
await_seconds=60
# xdg-open hands the file to the entry's program and waits for it.
in_session
readonly_run "${session[@]}" xdg-open "$work/letters/Books.qor" >"$work/open.log" 2>&1 &
pids+=($!)
title="Books.qor - Quorvane"
has_frame() { [ -n "$(windows_titled "$title")" ]; }
await has_frame || fail "xdg-open started no window titled \"$title\": $(cat "$work/open.log")"
frame=$(windows_titled "$title" | head -n 1)
command -v xwd >/dev/null && xwd -root -silent >"$work/desktop.xwd" &&
    cp "$work/desktop.xwd" "$build_dir/installed-desktop.xwd" 2>/dev/null
echo "desktop: xdg-open started \"$title\" (window $frame)"
# The sample's reminders come up over the frame: closed first, then the frame.
# On a busy machine the start-up picture and the reminders can still be on
# their way while the first keys go out, so the keys are sent again for as
# long as the check waits.
gone() { [ -z "$(windows_titled "$title")" ]; }
for _ in $(seq 12); do
    gone && break
    xdotool windowactivate --sync "$frame" 2>/dev/null
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 50); do
        gone && break
        sleep 0.1
    done
done
await gone || fail "the program opened through xdg-open did not close"
written=$(find "$stage" -newer "$work/before" | head -n 5)
[ -z "$written" ] || fail "the program wrote into its installed tree: $written"
echo "1 passed, 0 failed"
