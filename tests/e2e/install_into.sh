#!/usr/bin/env bash
# install_into.sh BUILD_DIR PREFIX [DESTDIR] [MANIFEST_COPY]
# Installs a build into PREFIX (under DESTDIR when given) the way a user would, without disturbing
# the build's own install_manifest.txt, which a real install may still need for uninstalling.
# Installs from the same build are serialised by a lock.
set -euo pipefail
build=$1 prefix=$2 destdir=${3:-} manifest_copy=${4:-}
manifest=$build/install_manifest.txt
exec 9>"$build/.install.lock"
flock 9
saved=""
if [[ -e $manifest ]]; then
  saved=$(mktemp)
  cp "$manifest" "$saved"
fi
status=0
DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >/dev/null || status=$?
if [[ -n $manifest_copy && -e $manifest ]]; then cp "$manifest" "$manifest_copy"; fi
if [[ -n $saved ]]; then
  mv "$saved" "$manifest"
else
  rm -f "$manifest"
fi
exit "$status"
