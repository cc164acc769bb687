#!/bin/bash
# Commands that draw nothing print only their answer: nothing else on stderr, even without
# XDG_RUNTIME_DIR or a display, and every text answer ends with a line break.
# Usage: QuietCommandsTest.sh path/to/forkwright
set -euo pipefail
forkwright=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY QT_LOGGING_RULES
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_DATA_DIRS=$home/none
export QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_DATA_HOME/applications"
# Installed, but never started: its profile list is missing, which discovery notes in its log.
cat > "$XDG_DATA_HOME/applications/chromium.desktop" <<'DESKTOP'
[Desktop Entry]
Type=Application
Name=Chromium
Exec=/bin/true %U
MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;
DESKTOP
fail() { echo "FAIL: $*" >&2; exit 1; }

check() {
    local name=$1
    shift
    "$forkwright" "$@" > "$home/out" 2> "$home/err" || fail "$name exited $?: $(cat "$home/err")"
    [ ! -s "$home/err" ] || fail "$name printed on stderr: $(cat "$home/err")"
    [ -s "$home/out" ] || fail "$name printed nothing"
    [ "$(tail -c 1 "$home/out" | od -An -c | tr -d ' ')" = '\n' ] || fail "$name does not end its output with a line break"
}

check "rescan" rescan
check "rescan --json" rescan --json
check "browsers" browsers
check "browsers --json" browsers --json
check "config check" config check
check "explain" explain "https://example.org/a|b"
check "explain --json" explain "https://example.org/a|b" --json
check "open --dry-run" open "https://example.org/" --in chromium --dry-run

# A machine without any known browser says so.
rm "$XDG_DATA_HOME/applications/chromium.desktop"
check "browsers, none installed" browsers
check "rescan, none installed" rescan --config-dir "$home/empty"
grep -q 'No entries are listed' "$home/out" || fail "an empty rescan does not say so: $(cat "$home/out")"
echo ok
