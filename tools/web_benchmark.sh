#!/usr/bin/env bash
# The browser page's figures (tools/web_benchmark.mjs) in Debian's chromium; installs the pinned
# puppeteer-core of the browser tests (npm ci) into the page's build folder.
# Usage: tools/web_benchmark.sh [PAGE_DIR (build/web)] [--screenshot FILE.png]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
page=build/web
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then page=$1; shift; fi
[ -f "$page/test/petalys.html" ] || { echo "no $page/test/petalys.html: run tools/web.sh first" >&2; exit 1; }
deps="$page/deps"
mkdir -p "$deps"
if ! cmp -s "$top/tests/backends/web/package-lock.json" "$deps/package-lock.json" || [ ! -d "$deps/node_modules" ]; then
  cp "$top/tests/backends/web/package.json" "$top/tests/backends/web/package-lock.json" "$deps/"
  (cd "$deps" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$top/tools/web_benchmark.mjs" "$page" "$deps" "$@"
