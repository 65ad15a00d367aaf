#!/usr/bin/env bash
# Installs the Debian packages PETALYS needs to build, run and test, when they are missing.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libpng-dev libsdl2-dev libgtest-dev
          python3 xvfb xauth xdotool x11-utils openbox desktop-file-utils imagemagick
          libspeechd-dev libcairo2-dev fonts-dejavu-core poppler-utils xclip)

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
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
