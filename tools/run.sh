#!/usr/bin/env bash
# Installs what is missing, builds PETALYS and starts the lesson. Arguments go to petalys.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPETALYS_TESTS=OFF >/dev/null
cmake --build "$top/build"
exec "$top/build/petalys" "$@"
