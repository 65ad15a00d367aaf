#!/usr/bin/env bash
# Renders the screens listed in docs/gallery/*.list with the headless session and the real
# pictures, and writes docs/gallery.md: the lists in the order of their leading numbers (the
# lesson's order), each a section. A list line: name|caption, the name one of the lesson's
# screens, whose keys the program gives (petalys --list-screens); or section|Heading. The same
# build gives the same bytes: no time stamps, and a file whose bytes did not change is left as
# it was.
# Usage: tools/gallery.sh [BUILD [DOCS]]   (defaults: build/run and docs; the build's target
# "gallery" runs it)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/run}
exe=$build/petalys
[ -x "$exe" ] || { echo "no $exe: build first" >&2; exit 1; }
command -v convert >/dev/null || { echo "needs ImageMagick's convert" >&2; exit 1; }
docs=${2:-$top/docs}
out=$docs/screens
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The keys of every lesson screen, by name.
declare -A keysOf
while IFS='|' read -r name keys; do keysOf[$name]=$keys; done < <("$exe" --list-screens)
[ "${#keysOf[@]}" -gt 0 ] || { echo "$exe --list-screens gave no screens" >&2; exit 1; }

keep() {  # new file, its place: moved there only when its bytes differ
  if cmp -s "$1" "$2"; then rm -f "$1"; else mv "$1" "$2"; fi
}

page=$work/gallery.md
{
  echo "# The screens of PETALYS"
  echo
  echo "Each picture is the screen of a headless session (\`petalys --headless --keys ...\`) with"
  echo "the program's own pictures, shown at the PC's 4:3 look, in the order a pupil meets them."
  echo "The keys under each caption lead there from the start. Regenerate with \`tools/gallery.sh\`"
  echo "(or \`cmake --build <folder> --target gallery\`); the screens are listed in docs/gallery/."
} >"$page"
mapfile -t lists < <(ls "$top"/docs/gallery/*.list | sort -V)
for list in "${lists[@]}"; do
  while IFS='|' read -r name caption; do
    [ -z "$name" ] && continue
    case "$name" in \#*) continue ;; esac
    if [ "$name" = section ]; then
      printf '\n## %s\n' "$caption" >>"$page"
      continue
    fi
    keys=${keysOf[$name]-}
    [ -n "$keys" ] || { echo "$list: no lesson screen named $name" >&2; exit 1; }
    raw=$work/raw.png
    status=0
    "$exe" --headless --data "$build/data" --clock "2026-06-21 10:08:30" --keys "$keys" \
      --screenshot "$raw" >/dev/null || status=$?
    if [ "$status" -ne 0 ]; then
      echo "warning: $name ended with status $status" >&2
    fi
    convert "$raw" -filter point -resize '640x480!' -define png:exclude-chunks=date,time \
      "$work/$name.png"
    keep "$work/$name.png" "$out/$name.png"
    {
      echo
      echo "**$caption**  "
      echo "keys: \`$keys\`"
      echo
      echo "![$caption](screens/$name.png)"
    } >>"$page"
  done <"$list"
done
keep "$page" "$docs/gallery.md"
echo "wrote $docs/gallery.md"
