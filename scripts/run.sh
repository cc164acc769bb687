#!/usr/bin/env bash
# Installs what is missing, builds Forkwright and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

forkwright=build/release/src/app/forkwright
link=${1:-https://docs.example.org/guide/start}
echo "\$ forkwright explain $link --from org.gnome.Evolution --config examples/config.json"
"$forkwright" explain "$link" --from org.gnome.Evolution --config examples/config.json
