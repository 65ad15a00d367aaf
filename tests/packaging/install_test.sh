#!/bin/sh
# cmake --install into a scratch DESTDIR: the program, its pictures in the folder the program
# looks in, the menu entry and the icon.
# Usage: install_test.sh CMAKE BUILD_DIR SCRATCH FULL_BINDIR FULL_DATADIR
set -u
cmake=$1 build=$2 scratch=$3 bindir=$4 datadir=$5
. "$(dirname "$0")/../support/check.sh"

rm -rf "$scratch"
DESTDIR=$scratch "$cmake" --install "$build" >"$scratch.log" 2>&1 || {
  cat "$scratch.log"; echo "FAIL cmake --install"; exit 1; }
root=$scratch

check "the program in $bindir" test -x "$root$bindir/petalys"

# The installed program looks for its pictures in DATADIR/petalys.
built=$(ls "$build/data" 2>/dev/null | grep -ci '\.des$')
installed=$(ls "$root$datadir/petalys" 2>/dev/null | grep -ci '\.des$')
check "$installed picture files installed, as many as built ($built)" \
  test "$built" -gt 0 -a "$installed" -eq "$built"
same=1
for f in "$build"/data/*.des "$build"/data/*.DES; do
  [ -e "$f" ] || continue
  cmp -s "$f" "$root$datadir/petalys/$(basename "$f")" || same=0
done
check "the installed pictures are the built ones" test "$same" -eq 1
check "coufle.des, which the main menu needs, is there" test -f "$root$datadir/petalys/coufle.des"

entry=$root$datadir/applications/petalys.desktop
check "a desktop entry" test -f "$entry"
check "it starts petalys with the petalys icon" \
  sh -c "grep -qx 'Exec=petalys' '$entry' && grep -qx 'Icon=petalys' '$entry' && grep -qx 'Type=Application' '$entry'"
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate accepts it" desktop-file-validate "$entry"
fi
icon=$root$datadir/icons/hicolor/scalable/apps/petalys.svg
check "the icon where icon themes look" sh -c "grep -q '<svg' '$icon'"

[ $failed -eq 0 ] && rm -rf "$scratch" "$scratch.log"
exit $failed
