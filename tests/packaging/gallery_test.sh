#!/bin/sh
# tools/gallery.sh into a scratch folder, twice: the second run gives the same bytes and leaves
# every file untouched (no time stamps in the pictures), and the page has a section per list,
# in the lists' order, and a picture for every screen listed.
# Usage: gallery_test.sh SOURCE_DIR BUILD_DIR SCRATCH      (exit 77: no ImageMagick)
set -u
src=$1 build=$2 scratch=$3
command -v convert >/dev/null || { echo "skipped: ImageMagick's convert is not installed"; exit 77; }
. "$(dirname "$0")/../support/check.sh"
rm -rf "$scratch"
mkdir -p "$scratch"
"$src/tools/gallery.sh" "$build" "$scratch/docs" >"$scratch/first.log" 2>&1 || {
  cat "$scratch/first.log"; echo "FAIL the first run"; exit 1; }
check "the first run warns of no screen that ended badly" sh -c "! grep -q warning '$scratch/first.log'"
(cd "$scratch/docs" && find . -type f -exec md5sum {} + | sort -k2) >"$scratch/first.sums"
touch -d '2001-01-01 00:00:00' "$scratch/docs/gallery.md" "$scratch"/docs/screens/*.png
sleep 1
"$src/tools/gallery.sh" "$build" "$scratch/docs" >/dev/null 2>&1
(cd "$scratch/docs" && find . -type f -exec md5sum {} + | sort -k2) >"$scratch/second.sums"
check "a second run gives byte-identical files" cmp -s "$scratch/first.sums" "$scratch/second.sums"
check "and rewrites none of them" \
  sh -c "test -z \"\$(find '$scratch/docs' -type f -newermt '2001-01-02')\""
sections=$(for l in $(ls "$src"/docs/gallery/*.list | sort -V); do sed -n 's/^section|//p' "$l"; done)
check "the page's sections are the lists', in their numbers' order" \
  test "$(sed -n 's/^## //p' "$scratch/docs/gallery.md")" = "$sections"
screens=$(cat "$src"/docs/gallery/*.list | grep -v '^#' | grep -v '^section|' | grep -c '|')
pictures=$(ls "$scratch/docs/screens" | wc -l)
check "a picture for each of the $screens screens listed ($pictures)" test "$screens" -eq "$pictures"
[ $failed -eq 0 ] && rm -rf "$scratch"
exit $failed
