# Sourced by the desktop checks.  start_desktop starts Xvfb (a screen of
# `desktop_screen` pixels, 1280x1024 unless the caller says), on a display
# number of the server's own choosing, and openbox; adds both to the
# caller's `pids`, exports DISPLAY and waits (at most 30 s: on a busy machine
# the window manager is slow to take over) until the window manager runs.
# It uses the caller's `work` folder and its `skip` and `fail`.  await runs
# a command until it succeeds, at most `await_seconds` (40 s unless the
# caller says: a sanitized build on a busy machine starts slowly).
# windows_titled lists the visible windows whose whole title is its argument.
start_desktop() {
    # A server that another one starting at the same time pushed off its
    # display number is started again.
    local attempt
    for attempt in 1 2 3; do
        start_desktop_once && return 0
    done
    fail "openbox did not start: $(tail -n 3 "$work/openbox.log")"
}

start_desktop_once() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${desktop_screen:-1280x1024}x24" -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    local xvfb=$!
    pids+=("$xvfb")
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$work/display" ] || skip "Xvfb could not start: $(tail -n 3 "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    unset WAYLAND_DISPLAY

    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    local openbox=$!
    pids+=("$openbox")
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        # Either gone: no use waiting for the rest of the time.
        kill -0 "$xvfb" 2>/dev/null && kill -0 "$openbox" 2>/dev/null || break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill "$openbox" "$xvfb" 2>/dev/null
    wait "$openbox" "$xvfb" 2>/dev/null
    return 1
}

await() {
    for _ in $(seq $((${await_seconds:-40} * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# xdotool ends without an answer when a window it looks at goes away during
# the search (the start-up picture closing, say), so an empty answer is asked
# again before it counts.
windows_titled() {
    local found tries=0
    while :; do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)
        if [ -n "$found" ] || [ $((tries += 1)) -ge 5 ]; then break; fi
        sleep 0.2
    done
    [ -n "$found" ] && echo "$found"
}

# The window with the window manager's frame around it, as "left top right
# bottom" on the screen.
framed_rect() {
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4}
        /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')
    echo "$((x - ${l:-0})) $((y - ${t:-0})) $((x + w + ${r:-0})) $((y + h + ${b:-0}))"
}

# Fails unless the window, framed, lies wholly on the screen.
on_screen() {
    local left top right bottom sw sh
    read -r left top right bottom < <(framed_rect "$1")
    read -r sw sh < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$sw" ] && [ "$bottom" -le "$sh" ] ||
        fail "$2 runs off the ${sw}x${sh} screen: framed, it is $left,$top to $right,$bottom"
}
