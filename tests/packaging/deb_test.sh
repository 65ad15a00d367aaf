#!/bin/sh
# The Debian package: cpack makes petalys_<version>_<arch>.deb with its run-time dependencies
# computed; its control fields; exactly the expected files under /usr; the menu entry, the
# metadata and the manual page pass their validators, lintian finds no error; and the program,
# installed by dpkg into a scratch root, runs a headless session from another folder on its own
# pictures and stops with status 1 without them, and loads its booklet and window modules;
# removing it leaves nothing behind.
# Usage: deb_test.sh CPACK BUILD_DIR SCRATCH VERSION SOURCE_DIR [debugging]
# ("debugging": a build whose checks and sanitizers name their source files, so paths are let be)
# Exit 77 (skipped) when the Debian packaging tools are missing.
set -u
cpack=$1 build=$2 scratch=$3 version=$4 source=$5 debugging=${6:-}
for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/../support/check.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"; echo "FAIL cpack -G DEB"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$scratch/petalys_${version}_${arch}.deb
check "cpack made $(basename "$deb")" test -f "$deb"
[ -f "$deb" ] || exit 1

# ---------------------------------------------------------------- control fields
field() { dpkg-deb -f "$deb" "$1"; }
check "Package: petalys" test "$(field Package)" = petalys
check "Version: $version" test "$(field Version)" = "$version"
check "Architecture: $arch" test "$(field Architecture)" = "$arch"
check "Section: education" test "$(field Section)" = education
check "a maintainer with an address" sh -c "dpkg-deb -f '$deb' Maintainer | grep -q '^[^<]* <[^@ ]*@[^> ]*>$'"
depends=$(field Depends)
for lib in libc6 libstdc++6 libpng16-16 libsdl2-2.0-0; do
  check "Depends names $lib, with a version, from the binary ($depends)" \
    sh -c "echo '$depends' | tr ',' '\n' | grep -q '^ *$lib (>= [^)]*)$'"
done
check "Depends names fonts-dejavu-core, the booklet's fonts ($depends)" \
  sh -c "echo '$depends' | tr ',' '\n' | grep -qx ' *fonts-dejavu-core'"
check "a synopsis and a longer description" \
  sh -c "test \"\$(dpkg-deb -f '$deb' Description | wc -l)\" -ge 3"

# ---------------------------------------------------------------- files
listed=$scratch/listed
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's#^\./##' | sort >"$listed"
expected=$scratch/expected
{
  echo usr/bin/petalys
  echo usr/lib/petalys/modules/petalys-booklet.so
  echo usr/lib/petalys/modules/petalys-window.so
  echo usr/share/applications/petalys.desktop
  echo usr/share/doc/petalys/LICENSE
  echo usr/share/doc/petalys/changelog.gz
  echo usr/share/doc/petalys/copyright
  echo usr/share/doc/petalys/notes-enseignant.md
  for size in 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/petalys.png"; done
  echo usr/share/icons/hicolor/scalable/apps/petalys.svg
  echo usr/share/man/man1/petalys.1.gz
  echo usr/share/metainfo/example.petalys.petalys.metainfo.xml
  for f in "$build"/data/*; do echo "usr/share/petalys/$(basename "$f")"; done
} | sort >"$expected"
if cmp -s "$listed" "$expected"; then
  echo "ok   the package holds exactly the $(wc -l <"$expected") expected files"
else
  echo "FAIL the package's files differ from the expected ones (- expected, + in the package):"
  diff "$expected" "$listed" | grep '^[<>]' | sed 's/^</-/; s/^>/+/'
  failed=1
fi
check "every folder and file is owned by root" \
  sh -c "dpkg-deb -c '$deb' | awk '\$2 != \"root/root\"' | grep -q . && exit 1 || exit 0"

# Installed by dpkg into a private root with its own package database, so that the test
# changes nothing on the machine; its dependencies are not there, so they are not checked.
root=$scratch/root admin=$scratch/dpkg
mkdir -p "$root" "$admin/updates" "$admin/info" "$admin/triggers"
: >"$admin/status"
: >"$admin/available"
dpkg_private() { dpkg --admindir="$admin" --instdir="$root" --force-not-root --force-script-chrootless "$@"; }
dpkg_private --force-depends -i "$deb" >"$scratch/install.log" 2>&1
check "dpkg installs it" sh -c "dpkg --admindir='$admin' -s petalys 2>/dev/null | grep -q '^Status: install ok installed'"
check "the program is executable" test -x "$root/usr/bin/petalys"
if [ -z "$debugging" ]; then
  check "no path of the build or the source is in the program" \
    sh -c "! grep -qaF -e '$build' -e '$source' '$root/usr/bin/petalys' '$root'/usr/lib/petalys/modules/*"
fi
check "the pictures are the built ones" sh -c "
  for f in '$build'/data/*; do cmp -s \"\$f\" '$root/usr/share/petalys/'\"\$(basename \"\$f\")\" || exit 1; done"
check "the licence is named MIT in the copyright file" grep -q "MIT" "$root/usr/share/doc/petalys/copyright"
check "the changelog names version $version" \
  sh -c "gzip -dc '$root/usr/share/doc/petalys/changelog.gz' | head -1 | grep -q '^petalys ($version)'"
for size in 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/petalys.png
  check "the ${size}x$size icon is a PNG of that size" \
    sh -c "file '$png' | grep -q 'PNG image data, $size x $size'"
done

# ---------------------------------------------------------------- validators
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate accepts the menu entry" \
    desktop-file-validate "$root/usr/share/applications/petalys.desktop"
fi
metainfo=$root/usr/share/metainfo/example.petalys.petalys.metainfo.xml
if command -v appstreamcli >/dev/null; then
  check "appstreamcli validate accepts the metadata" \
    sh -c "appstreamcli validate '$metainfo' >'$scratch/appstream.log' 2>&1 || { cat '$scratch/appstream.log'; exit 1; }"
fi
check "the metadata gives version $version, the MIT licence and the menu entry" sh -c "
  grep -q '<release version=\"$version\"' '$metainfo' && grep -q '<project_license>MIT<' '$metainfo' &&
  grep -q '<launchable type=\"desktop-id\">petalys.desktop<' '$metainfo'"
if command -v mandoc >/dev/null; then
  gzip -dc "$root/usr/share/man/man1/petalys.1.gz" >"$scratch/petalys.1"
  check "mandoc -T lint finds nothing in the manual page" \
    sh -c "mandoc -T lint '$scratch/petalys.1' && test -z \"\$(mandoc -T lint '$scratch/petalys.1')\""
  # Every option --help names, and every exit status, is in the manual page as it reads.
  mandoc -T ascii "$scratch/petalys.1" | col -b >"$scratch/petalys.txt"
  missing=$("$root/usr/bin/petalys" --help | grep -o -- '--[a-z][a-z-]*' | sort -u |
            while read -r o; do grep -qF -- "$o" "$scratch/petalys.txt" || echo "$o"; done)
  check "the manual page names every option of --help${missing:+ (missing: $missing)}" test -z "$missing"
  check "the manual page has options, keys, exit statuses 0-3 and files" sh -c "
    for h in OPTIONS KEYS 'EXIT STATUS' FILES; do grep -q \"^\$h\" '$scratch/petalys.txt' || exit 1; done
    for n in 0 1 2 3; do grep -Eq \"^ +\$n +[A-Z]\" '$scratch/petalys.txt' || exit 1; done"
fi
if command -v lintian >/dev/null; then
  lintian --no-cfg "$deb" >"$scratch/lintian.log" 2>&1
  check "lintian reports no error" sh -c "! grep '^E: ' '$scratch/lintian.log'"
fi

# ---------------------------------------------------------------- the installed program
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"
run() { (cd "$elsewhere" && env -u PETALYS_DATA "$root/usr/bin/petalys" "$@"); }
check "--version says $version" sh -c "cd '$elsewhere' && '$root/usr/bin/petalys' --version | grep -qF '$version'"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/petalys.desktop")
check "the menu entry starts the installed program ($exec_line)" \
  test "$exec_line" = petalys -a -x "$root/usr/bin/$exec_line"
out=$(run --headless --keys "Space Space" --text 2>"$scratch/run.err")
status=$?
check "a headless session from another folder ends with status 0 ($status)" test "$status" -eq 0
check "it reaches the main menu with its pictures" \
  sh -c "printf '%s' \"\$1\" | grep -q 'GENERALITES' && printf '%s' \"\$1\" | grep -q 'FLEURS'" - "$out"
check "and says nothing on stderr" test ! -s "$scratch/run.err"
# The booklet and the window are modules it loads from its library folder when they are used.
run --booklet "$scratch/booklet.pdf" >/dev/null 2>"$scratch/booklet.err"
check "it writes a booklet with its module" sh -c "head -c 5 '$scratch/booklet.pdf' | grep -qx '%PDF-'"
(cd "$elsewhere" && env -u PETALYS_DATA -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  timeout 60 "$root/usr/bin/petalys") >/dev/null 2>"$scratch/window.err" </dev/null
check "it opens the window with its module (here: no display, so it says try --headless)" \
  sh -c "grep -q 'try --headless' '$scratch/window.err'"
# Without its pictures the installed program stops with status 1 and says where it looked.
mv "$root/usr/share/petalys" "$root/usr/share/petalys.away"
run --headless --keys "Space Space" --text >/dev/null 2>"$scratch/missing.err"
status=$?
mv "$root/usr/share/petalys.away" "$root/usr/share/petalys"
check "without its pictures: status 1 ($status) and the folders it searched on stderr" \
  sh -c "test $status -eq 1 && grep -q 'share/petalys' '$scratch/missing.err'"

# ---------------------------------------------------------------- removal
dpkg_private --purge petalys >"$scratch/remove.log" 2>&1
check "dpkg removes it" sh -c "! dpkg --admindir='$admin' -s petalys >/dev/null 2>&1"
left=$(find "$root" -mindepth 1 | head -5)
check "and nothing is left behind${left:+ (left: $left)}" test -z "$left"

[ $failed -eq 0 ] && rm -rf "$scratch"
exit $failed
