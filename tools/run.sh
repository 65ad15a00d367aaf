#!/usr/bin/env bash
# Installs what is missing to build and run, builds PETALYS in build/run (the "run" preset of
# CMakePresets.json: optimised, no tests) and starts the lesson. Arguments go to petalys.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
cd "$top"
cmake --preset run >/dev/null
cmake --build --preset run
# The window needs a desktop session; say what to do instead of failing on the way in.
window=1
for a in "$@"; do
  case "$a" in --headless|--booklet*|--help|-h|--version) window=0 ;; esac
done
if [ "$window" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
petalys: there is no display here to open the lesson's window on.
  - On a computer with a desktop, run tools/run.sh from a terminal inside the desktop session.
  - Over ssh, connect with "ssh -X" so the window opens on your own screen.
  - Without any display: build/run/petalys --headless --keys "Space Space" --text
    shows the main menu as text (petalys --help lists the keys and outputs), and
    tools/web.sh --serve serves the lesson as a web page to open in a browser.
MSG
  exit 1
fi
exec "$top/build/run/petalys" "$@"
