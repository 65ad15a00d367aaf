#!/usr/bin/env bash
# Renders the screens listed in docs/gallery/*.list with the headless session and the real
# pictures, and writes docs/gallery.md. A list line: name|keys from the start|caption.
# Usage: tools/gallery.sh [build folder]   (default: build/run)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/run}
exe=$build/petalys
[ -x "$exe" ] || { echo "no $exe: build first" >&2; exit 1; }
command -v convert >/dev/null || { echo "needs ImageMagick's convert" >&2; exit 1; }
out=$top/docs/screens
mkdir -p "$out"
page=$top/docs/gallery.md
{
  echo "# The screens of PETALYS"
  echo
  echo "Each picture is the screen of a headless session (\`petalys --headless --keys ...\`), with"
  echo "the program's own pictures, shown at the PC's 4:3 look. Regenerate with \`tools/gallery.sh\`."
} > "$page"
for list in "$top"/docs/gallery/*.list; do
  [ -e "$list" ] || continue
  echo >> "$page"
  echo "## $(basename "$list" .list)" >> "$page"
  while IFS='|' read -r name keys caption; do
    [ -z "$name" ] && continue
    case "$name" in \#*) continue ;; esac
    raw=$(mktemp --suffix=.png)
    status=0
    "$exe" --headless --data "$build/data" --clock "2026-06-21 10:08:30" --keys "$keys" \
      --screenshot "$raw" >/dev/null || status=$?
    if [ "$status" -ne 0 ]; then
      echo "warning: $name ended with status $status" >&2
    fi
    convert "$raw" -filter point -resize '640x480!' "$out/$name.png"
    rm -f "$raw"
    {
      echo
      echo "**$caption**  "
      echo "keys: \`$keys\`"
      echo
      echo "![$caption](screens/$name.png)"
    } >> "$page"
  done < "$list"
done
echo "wrote $page"
