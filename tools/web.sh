#!/usr/bin/env bash
# Builds the lesson as a browser page (installing what is missing with apt):
#   build/web/site/        index.html, petalys.js, petalys.wasm, the manifest, icons and service
#                          worker: for any static web server
#   build/web/petalys.html the same page in one self-contained file, for opening from disk
#   build/web/test/        both again with the browser tests' hook
# tools/web.sh --serve [ADDRESS:]PORT  then serves build/web/site (Ctrl+C stops): on this
# machine alone by default (localhost:8080), to the network with 0.0.0.0:PORT.
# JOBS (default: the number of cores) sets the build's parallel jobs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/web"
usage() { echo "usage: tools/web.sh [--serve [ADDRESS:]PORT]" >&2; exit 2; }
serve=""
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=localhost:8080
      if [ $# -gt 1 ] && [[ "$2" =~ ^(.+:)?[0-9]+$ ]]; then serve=$2; shift; fi ;;
    --serve=*) serve=${1#--serve=}; [[ "$serve" =~ ^(.+:)?[0-9]+$ ]] || usage ;;
    *) usage ;;
  esac
  shift
done
jobs=${JOBS:-$(nproc)}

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

# The font table, the picture files and the icons come from tools that run here, in a native
# build.
cmake -S "$top" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DPETALYS_SDL=OFF >/dev/null
cmake --build "$out/host" --target petalys_pictures petalys_packaging_files -j "$jobs"
# Then the page itself.
emcmake cmake -S "$top" -B "$out/page" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPETALYS_HOST_BUILD="$out/host" -DPETALYS_WEB_OUT="$out" >/dev/null
cmake --build "$out/page" -j "$jobs"

echo "The page: $out/site/ (serve it; .wasm as application/wasm)"
echo "One file: $out/petalys.html ($(( $(stat -c %s "$out/petalys.html") / 1024 )) KiB)"
if [ -n "$serve" ]; then
  case "$serve" in
    0.0.0.0:*|\[::\]:*)
      echo "Serving to the network; the other machines open http://ADDRESS:${serve##*:}/ with"
      echo "one of this machine's addresses: $(hostname -I 2>/dev/null || echo '(see ip address)')" ;;
  esac
  echo "Ctrl+C stops the server. Serving on:"
  exec python3 "$top/tools/serve.py" "$out/site" "$serve"
fi
