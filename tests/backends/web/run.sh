#!/usr/bin/env bash
# The browser page's tests: installs the pinned test packages (npm ci) into WORK_DIR and runs
# page_test.mjs in Debian's chromium and firefox-esr. Exit status 77 (skipped) when the page was
# not built (tools/web.sh) or chromium cannot start; without firefox, only its part is skipped.
# Usage: tests/backends/web/run.sh PAGE_DIR PETALYS WORK_DIR [TEST.mjs, default page_test.mjs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1 petalys=$2 work=$3 test=${4:-page_test.mjs}

for f in "$page/site/index.html" "$page/site/petalys.wasm" "$page/petalys.html" \
         "$page/test/site/index.html" "$page/test/petalys.html"; do
  [ -f "$f" ] || { echo "SKIPPED: no $f: the page is built by tools/web.sh"; exit 77; }
done
command -v chromium >/dev/null || { echo "SKIPPED: chromium is not installed"; exit 77; }

deps="$work/deps"
mkdir -p "$deps"
# npm ci again only when the lock file changed.
if ! cmp -s "$here/package-lock.json" "$deps/package-lock.json" || [ ! -d "$deps/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$deps/"
  (cd "$deps" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/$test" "$page" "$petalys" "$deps" "$work"
