#!/usr/bin/env bash
# Builds the Debian package from the release build: build/release/forkwright_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset release
cmake --build --preset release -j "$(nproc)" --target forkwright forkwright-app fw_manual_page fw_package_docs
cd build/release
cpack -G DEB
ls -1 "$PWD"/forkwright_*.deb
