#!/usr/bin/env bash
# Installs the Debian packages PETALYS needs, when they are missing: to build and run it; with
# --package also what making the Debian package needs; with --test also what the tests and the
# package check use. None of them adds a desktop
# session or changes the login screen (the window test's window manager, xfwm4, runs on its own
# private session bus).
# --release adds what tools/release.sh uses beside them (the page's own come with tools/web.sh).
# Usage: tools/setup.sh [--package | --test | --release]
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libpng-dev libsdl2-dev libspeechd-dev libcairo2-dev
          fonts-dejavu-core)
if [ "${1:-}" = --package ]; then
  packages+=(dpkg-dev file)
fi
if [ "${1:-}" = --release ]; then
  packages+=(python3 libxml2-utils unzip)
fi
if [ "${1:-}" = --test ]; then
  packages+=(libgtest-dev clang libclang-rt-14-dev python3 xvfb xauth xdotool x11-utils xclip xfwm4
             imagemagick poppler-utils desktop-file-utils appstream mandoc lintian dpkg-dev file
             chromium firefox-esr)
  # The browser tests' packages come with npm (a node from elsewhere may bring its own).
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt run to finish instead of failing on its lock.
$sudo apt-get -o DPkg::Lock::Timeout=600 update -q
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
