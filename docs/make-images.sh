#!/usr/bin/env bash
# Makes the pictures in docs/images with Forkwright's own render commands, from the example
# configuration in a throw-away home (so the pictures never show your own settings):
# the picker in each layout, dark and light, and every settings page the program has.
# Run it again after any change to the look: bash docs/make-images.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FW_BUILD_DIR:-build/release}
program=$build/src/app/forkwright
if [[ ! -x $program || ! -x $build/src/app/forkwright-app ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target forkwright forkwright-app
  build=build/release program=build/release/src/app/forkwright
fi

out=docs/images
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$tmp/runtime LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$XDG_CONFIG_HOME/Forkwright" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp examples/config.json "$XDG_CONFIG_HOME/Forkwright/config.json"

link=https://docs.example.org/guide/getting-started
mkdir -p "$out"
for layout in Grid List Strip; do
  for theme in Dark Light; do
    name=picker-${layout,,}-${theme,,}.png
    python3 - "$XDG_CONFIG_HOME/Forkwright/config.json" "$tmp/$name.json" "$layout" "$theme" <<'PY'
import json, sys
source, target, layout, theme = sys.argv[1:]
config = json.load(open(source))
config["appearance"].update(layout=layout, theme=theme)
json.dump(config, open(target, "w"), indent=2)
PY
    "$program" render-picker --config "$tmp/$name.json" --link "$link" --out "$out/$name"
  done
done

# Whatever pages this build offers, as its usage line lists them: [--page a|b|c].
pages=$("$program" render-settings --help | sed -n 's/.*--page \([a-z|]*\).*/\1/p' | head -n 1 | tr '|' ' ')
for page in ${pages:-browsers}; do
  "$program" render-settings --page "$page" --config "$XDG_CONFIG_HOME/Forkwright/config.json" \
    --out "$out/settings-$page.png"
done
