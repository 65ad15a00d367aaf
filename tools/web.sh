#!/usr/bin/env bash
# Builds the lesson as a browser page (installing what is missing with apt):
#   build/web/site/        index.html, petalys.js, petalys.wasm: for any static web server
#   build/web/petalys.html the same page in one self-contained file, for opening from disk
# tools/web.sh --serve   then serves build/web/site on http://localhost:8080/ (Ctrl+C stops).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/web"
serve=0
for a in "$@"; do
  case "$a" in
    --serve) serve=1 ;;
    *) echo "usage: tools/web.sh [--serve]" >&2; exit 2 ;;
  esac
done

"$top/tools/setup.sh"
packages=(emscripten node-acorn python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi
# Emscripten's JavaScript tools find Debian's acorn there, whichever node runs them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The font table and the picture files come from tools that run here, in a native build.
cmake -S "$top" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DPETALYS_SDL=OFF >/dev/null
cmake --build "$out/host" --target petalys_pictures -j "$(nproc)"
# Then the page itself.
emcmake cmake -S "$top" -B "$out/page" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPETALYS_HOST_BUILD="$out/host" -DPETALYS_WEB_OUT="$out" >/dev/null
cmake --build "$out/page" -j "$(nproc)"

echo "The page: $out/site/ (serve it; .wasm as application/wasm)"
echo "One file: $out/petalys.html ($(( $(stat -c %s "$out/petalys.html") / 1024 )) KiB)"
if [ "$serve" = 1 ]; then
  echo "Serving on http://localhost:8080/ (Ctrl+C stops)"
  exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$out/site"
fi
