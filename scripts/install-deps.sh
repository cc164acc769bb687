#!/usr/bin/env bash
# Installs what building (and, with --test, testing) Forkwright needs on Debian 12.
# Safe to run again: only missing packages are installed.
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-qpa-plugins
  libglib2.0-dev libicu-dev nlohmann-json3-dev libboost-url1.81-dev libxcb1-dev libxcb-xinput-dev libdbus-1-dev
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core help2man file
)
run_packages=(xvfb xauth dbus dbus-x11)
test_packages=(
  clang libclang-rt-14-dev
  xvfb xauth dbus dbus-x11 x11-utils x11-xserver-utils xdotool openbox
  chromium firefox-esr python3 util-linux procps desktop-file-utils libglib2.0-bin xdg-utils
  lintian man-db
)

packages=("${build_packages[@]}")
case "${1:-}" in
  --run) packages+=("${run_packages[@]}") ;;
  --test) packages+=("${run_packages[@]}" "${test_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this script as root, or install them with apt-get." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
