#!/usr/bin/env bash
# check_install.sh BUILD_DIR: installs into temporary prefixes and checks what lands there.
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

id=app.forkwright.Forkwright
installed_files=(
  bin/forkwright
  libexec/forkwright/forkwright-app
  share/applications/$id.desktop
  share/dbus-1/services/$id.service
  share/icons/hicolor/scalable/apps/$id.svg
)

key() { # key FILE GROUP KEY: the value of KEY in GROUP
  awk -v group="[$2]" -v key="$3" '
    /^\[/ { in_group = ($0 == group); next }
    in_group && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"
}

# check_layout ROOT EXEC_WORD [SERVICE_EXEC_WORD]: the files under ROOT (DESTDIR + prefix), their
# Exec lines naming the program as the desktop entry (and the service file) should write it.
check_layout() {
  local root=$1 exec_word=$2 service_word=${3:-$2}
  for file in "${installed_files[@]}"; do
    [[ -f $root/$file ]] || fail "$root/$file is missing"
  done
  for program in bin/forkwright libexec/forkwright/forkwright-app; do
    [[ -x $root/$program ]] || fail "$root/$program is not executable"
  done
  local desktop=$root/share/applications/$id.desktop service=$root/share/dbus-1/services/$id.service
  [[ -f $desktop && -f $service ]] || return
  local output
  if ! output=$(desktop-file-validate "$desktop" 2>&1); then
    fail "desktop-file-validate rejects the entry: $output"
  fi
  local expected
  while IFS='|' read -r group name value; do
    expected=$value
    if [[ $value == *@EXEC@* ]]; then expected="${value%%@EXEC@*}$exec_word${value#*@EXEC@}"; fi
    [[ $(key "$desktop" "$group" "$name") == "$expected" ]] ||
      fail "$group $name is '$(key "$desktop" "$group" "$name")', expected '$expected'"
  done <<ROWS
Desktop Entry|Name|Forkwright
Desktop Entry|Exec|@EXEC@ %U
Desktop Entry|DBusActivatable|true
Desktop Entry|MimeType|x-scheme-handler/http;x-scheme-handler/https;
Desktop Entry|Categories|Network;WebBrowser;
Desktop Entry|Icon|$id
Desktop Entry|StartupNotify|true
Desktop Entry|Actions|settings;
Desktop Action settings|Exec|@EXEC@ --settings
ROWS
  [[ $(key "$service" "D-BUS Service" Name) == "$id" ]] || fail "service Name is wrong"
  # Started by the bus, the instance leaves it to the request that follows to decide what shows.
  [[ $(key "$service" "D-BUS Service" Exec) == "$service_word --dbus-service" ]] ||
    fail "service Exec is '$(key "$service" "D-BUS Service" Exec)', expected '$service_word --dbus-service'"
  python3 -c 'import sys, xml.etree.ElementTree as t; t.parse(sys.argv[1])' \
    "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon is not well-formed SVG"
}

# A user install into a prefix of its own: every file in place, GIO's handler cache updated, and the
# manifest removes every file but that cache.
prefix=$tmp/user/.local
bash "$here/install_into.sh" "$build" "$prefix" "" "$tmp/manifest" || fail "install into $prefix failed"
check_layout "$prefix" "$prefix/bin/forkwright"
grep -qx "x-scheme-handler/https=.*$id.desktop.*" "$prefix/share/applications/mimeinfo.cache" ||
  fail "the applications folder's mimeinfo.cache does not offer Forkwright for https links"
for file in "${installed_files[@]}"; do
  grep -qxF "$prefix/$file" "$tmp/manifest" || fail "install_manifest.txt does not list $file"
done
xargs rm <"$tmp/manifest"
left=$(find "$prefix" -type f ! -name mimeinfo.cache)
[[ -z $left ]] || fail "removing the manifest's files left: $left"

# A packaged system install: files under DESTDIR, entries naming the real prefix.
bash "$here/install_into.sh" "$build" /usr/local "$tmp/stage" || fail "staged install failed"
check_layout "$tmp/stage/usr/local" /usr/local/bin/forkwright

# A home folder with a space (and a quote): the Exec word is quoted so launchers keep it whole.
odd="$tmp/John \"Q\" Smith/.local"
bash "$here/install_into.sh" "$build" "$odd" || fail "install into '$odd' failed"
check_layout "$odd" "\"$tmp/John \\\\\"Q\\\\\" Smith/.local/bin/forkwright\"" "'$odd/bin/forkwright'"
# What launchers make of the quoted Exec: unescaped for the key file, then split like a shell, it is
# the real path again; the session bus splits its Exec like a shell too.
python3 - "$odd" "$odd/share/applications/$id.desktop" "$odd/share/dbus-1/services/$id.service" <<'PY' ||
import re, shlex, sys
prefix, desktop, service = sys.argv[1:]
def exec_of(path):
    return next(l[5:] for l in open(path, encoding="utf-8").read().splitlines() if l.startswith("Exec="))
unescaped = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(m[1], m[1]),
                   exec_of(desktop))
assert shlex.split(unescaped)[0] == prefix + "/bin/forkwright", shlex.split(unescaped)
assert shlex.split(exec_of(service))[0] == prefix + "/bin/forkwright", exec_of(service)
PY
  fail "the quoted Exec lines do not parse back to the program's path"

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install layout ok"
