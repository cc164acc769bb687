#!/bin/bash
# `forkwright rescan` on a first run, on an unchanged machine and on an unreadable file, against
# desktop entries in a temporary home. Usage: RescanCommandTest.sh path/to/forkwright
set -euo pipefail
forkwright=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_DATA_DIRS=$home/none
mkdir -p "$XDG_DATA_HOME/applications"
cat > "$XDG_DATA_HOME/applications/chromium.desktop" <<'DESKTOP'
[Desktop Entry]
Type=Application
Name=Chromium
Exec=/bin/true %U
MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;
DESKTOP
config=$XDG_CONFIG_HOME/Forkwright/config.json
fail() { echo "FAIL: $*" >&2; exit 1; }

# First run: the folder and the file are made, the scanned browser listed.
"$forkwright" rescan --json > "$home/first.json"
[ -f "$config" ] || fail "first run wrote no config.json"
grep -q '"id": "chromium"' "$home/first.json" || fail "first run lists no chromium entry: $(cat "$home/first.json")"
grep -q '"id": "chromium#private"' "$home/first.json" || fail "removed and hidden entries belong in the JSON list"
grep -q '^{' "$home/first.json" && grep -q '"entries"' "$home/first.json" || fail "not an entries object"

# Unchanged machine: nothing is written.
cp -p "$config" "$home/before.json"
"$forkwright" rescan > "$home/text.txt"
cmp -s "$config" "$home/before.json" || fail "an unchanged rescan rewrote config.json"
grep -q '^1 .*Chromium' "$home/text.txt" || fail "text lists no numbered Chromium line: $(cat "$home/text.txt")"
grep -q '^hidden .*Chromium · Private window' "$home/text.txt" || fail "hidden private entry not marked: $(cat "$home/text.txt")"

# Unreadable file: set aside, defaults rescanned and saved.
printf '{"version": 1' > "$config"
"$forkwright" rescan --config-dir "$XDG_CONFIG_HOME/Forkwright" --json > /dev/null
[ "$(cat "$XDG_CONFIG_HOME/Forkwright/config.unreadable.json")" = '{"version": 1' ] || fail "bad file not set aside"
grep -q '"id": "chromium"' "$config" || fail "config.json not rebuilt from the scan"
echo ok
