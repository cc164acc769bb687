# Shared set-up for the instance tests: a throw-away home, a virtual display, and a browser
# stand-in whose desktop entry records every link it is asked to open.
set -euo pipefail

bin_dir=${1:?folder of the built programs}
work=$(mktemp -d)
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_DATA_DIRS=$work/system-data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Forkwright" "$XDG_DATA_HOME/applications" "$XDG_DATA_DIRS" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
opened=$work/opened.txt
: >"$opened"

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it once it listens: two tests started at once can
# never both take the first display that looked free.
start_display() {
    local named=$work/display
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        if [[ -s $named ]]; then
            export DISPLAY=":$(head -n 1 "$named")"
            return 0
        fi
        sleep 0.1
    done
    echo "no virtual display" >&2
    return 1
}

# A desktop entry that appends each link it is given to $opened.
make_recorder() {
    cat >"$work/recorder.sh" <<SCRIPT
#!/bin/sh
for link in "\$@"; do printf '%s\n' "\$link" >>"$opened"; done
SCRIPT
    chmod +x "$work/recorder.sh"
    cat >"$XDG_DATA_HOME/applications/recorder.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Recorder
Exec=$work/recorder.sh %U
ENTRY
}

# A configuration whose one rule opens every link containing "example" in the recorder.
write_config() {
    local desktop=$XDG_DATA_HOME/applications/recorder.desktop
    cat >"$XDG_CONFIG_HOME/Forkwright/config.json" <<JSON
{
  "appearance": {"columns": 3, "layout": "Grid", "position": "cursor", "rows": 3, "showKeys": true,
                 "showLabels": true, "showLink": true, "showSubtitles": true, "size": "Medium", "theme": "Dark"},
  "entries": [{
    "appPath": "$desktop", "browserName": "Recorder", "bundleID": "recorder",
    "defaultStyle": {"avatar": "", "colorHex": "#3B82F6", "iconMode": "badge", "label": "Recorder", "mono": "Re"},
    "family": "other", "id": "recorder", "isCustom": true, "isVisible": true, "launchMode": {"plain": {}},
    "style": {"avatar": "", "colorHex": "#3B82F6", "iconMode": "badge", "label": "Recorder", "mono": "Re"}
  }],
  "onMatch": "openNow",
  "rules": [{"id": "6F9619FF-8B86-D011-B42D-00C04FC964FF", "isEnabled": true, "kind": "contains",
             "pattern": "example", "targetID": "recorder"}],
  "version": 1
}
JSON
}

# Waits until $opened has `count` lines, for at most `seconds`.
wait_for_links() {
    local count=$1 seconds=${2:-20}
    for _ in $(seq $((seconds * 10))); do
        (($(wc -l <"$opened") >= count)) && return 0
        sleep 0.1
    done
    return 1
}
