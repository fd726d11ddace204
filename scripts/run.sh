#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program (not the tests) into build/ and starts it on
# the user's desktop. On a machine with no display it starts a virtual one (Xvfb with a
# tray host), says how to look at it and how to stop, and stops it when Orvane ends.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" orvane >&2

data="${ORVANE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Orvane}"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MESSAGE
Orvane runs in the notification area (system tray): click its icon for the window, right
click it for the menu (History, Options, Quit).
  Its data: $data (ORV.DAT, the black box logs, Orvane.conf)
  Stop:  Quit in the tray menu, or Ctrl+C here (Orvane saves and writes its last black box line)
MESSAGE
    exec "$top/build/orvane" "$@"
fi

displayfile=$(mktemp "${TMPDIR:-/tmp}/orvane-display.XXXXXX")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
tray=
trap 'kill $tray $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 50); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
if [ ! -s "$displayfile" ]; then
    echo "No display found, and the virtual display (Xvfb) did not start." >&2
    exit 1
fi
export DISPLAY=":$(cat "$displayfile")"
# The desktop's own session bus belongs to no display here; Orvane uses the X tray host.
unset DBUS_SESSION_BUS_ADDRESS
trayer --edge top --align right --widthtype request --height 32 --transparent false >/dev/null 2>&1 &
tray=$!
cat >&2 <<MESSAGE
No display found: Orvane runs on a virtual display, $DISPLAY (Xvfb with the trayer tray host).
  Its data: $data (ORV.DAT, the black box logs, Orvane.conf)
  Look at it:  DISPLAY=$DISPLAY import -window root orvane.png   (then open orvane.png)
  Stop:  Ctrl+C here, or: pkill -INT -x orvane   (Orvane saves and writes its last black box line;
         the virtual display goes with it)
MESSAGE
"$top/build/orvane" "$@"
