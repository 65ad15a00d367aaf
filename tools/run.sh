#!/usr/bin/env bash
# Installs what is missing to build and run, builds PETALYS in build/run (the "run" preset of
# CMakePresets.json: optimised, no tests) and starts the lesson. Arguments go to petalys.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
cd "$top"
cmake --preset run >/dev/null
cmake --build --preset run
exec "$top/build/run/petalys" "$@"
