#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts Orvane on the user's desktop.
# On a machine with no display it starts a virtual one (Xvfb with a tray host) and says so.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" >&2

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$top/build/orvane" "$@"
fi

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"${TMPDIR:-/tmp}/orvane-display.$$" 2>/dev/null &
xvfb=$!
trap 'kill $tray $xvfb 2>/dev/null || true; rm -f "${TMPDIR:-/tmp}/orvane-display.$$"' EXIT
for _ in $(seq 50); do
    [ -s "${TMPDIR:-/tmp}/orvane-display.$$" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "${TMPDIR:-/tmp}/orvane-display.$$")"
unset DBUS_SESSION_BUS_ADDRESS
trayer --edge top --align right --widthtype request --height 32 --transparent false >/dev/null 2>&1 &
tray=$!
echo "No display found: Orvane runs on the virtual display $DISPLAY (Xvfb with trayer)." >&2
echo "Take a look with: DISPLAY=$DISPLAY import -window root orvane.png" >&2
"$top/build/orvane" "$@"
