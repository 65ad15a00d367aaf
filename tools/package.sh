#!/usr/bin/env bash
# Installs what is missing, then makes the Debian package in build/package (the "package"
# workflow of CMakePresets.json: configure, build, cpack) and says where it is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh" --package
cd "$top"
cmake --workflow --preset package >/dev/null
ls -t "$top"/build/package/petalys_*.deb | head -1
