#!/usr/bin/env bash
# Installs what is missing, builds Forkwright and runs the tray program in the foreground.
# Without a display it starts a virtual one and a session bus, and says how to send it a link.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --run
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
forkwright=$PWD/build/release/src/app/forkwright

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  for n in $(seq 90 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
  done
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
  echo "No display: started a virtual one on $DISPLAY."
fi
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
  eval "$(dbus-launch --sh-syntax)"
  trap 'kill ${xvfb:-} $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
  echo "No session bus: started one."
fi

cat <<MSG
Forkwright is running. Send it a link from another terminal with:
  DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS='$DBUS_SESSION_BUS_ADDRESS' $forkwright https://example.org/
Stop it with Ctrl+C.
MSG
"$forkwright"
