#!/usr/bin/env bash
# Makes dist/ with everything a school hands out, each from a clean build folder:
#   petalys_VERSION_ARCH.deb   the Debian package (tools/package.sh's preset)
#   petalys.html               the lesson in one file, for any browser, from disk or a stick
#   petalys-site.zip           the page's static folder, for a school's web server
#   petalys-scorm.zip          the same as a SCORM 1.2 package, for a learning platform
#   petalys-*.pdf              the booklets (each form and edition this program's --help lists)
#   LISEZMOI.txt, SHA256SUMS
# build/package and build/web are removed first and made afresh.
# Every file is made with SOURCE_DATE_EPOCH from the last commit, so the same source gives the
# same bytes: when dist/ already holds a release of the same source, the new files are compared
# with it and any that differ are named (status 1). tools/release.sh --twice builds twice itself.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dist="$top/dist"
twice=0
for a in "$@"; do
  case "$a" in
    --twice) twice=1 ;;
    *) echo "usage: tools/release.sh [--twice]" >&2; exit 2 ;;
  esac
done
"$top/tools/setup.sh" --package
"$top/tools/setup.sh" --release
cd "$top"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
source_id="$(git rev-parse HEAD)$(git status --porcelain --untracked-files=no | grep -q . && echo -modified || true)"
export TZ=UTC LC_ALL=C.UTF-8

# One whole release into $1.
make_release() {
  local out=$1
  rm -rf "$out" "$top/build/package" "$top/build/web"
  mkdir -p "$out"
  cmake --workflow --preset package >/dev/null
  cp "$(ls "$top"/build/package/petalys_*.deb)" "$out/"
  "$top/tools/web.sh" >/dev/null
  cp "$top/build/web/petalys.html" "$out/"
  python3 "$top/tools/sitezip.py" "$top/build/web/site" "$out/petalys-site.zip"
  python3 "$top/tools/sitezip.py" "$top/build/web/site" "$out/petalys-scorm.zip" --scorm
  xmllint --noout <(unzip -p "$out/petalys-scorm.zip" imsmanifest.xml)

  # The booklets, from the package's own build.
  local exe="$top/build/package/petalys" data="$top/build/package/data" help
  help=$("$exe" --help)
  local editions=(origine) forms=("--booklet:livret")
  grep -q -- "--edition=corrigee" <<<"$help" && editions+=(corrigee) ||
    echo "release: no corrected edition in this program: its booklets are left out"
  if grep -q -- "--booklet-screens" <<<"$help"; then
    forms=("--booklet:livret" "--booklet-screens:ecrans")
  else
    echo "release: no --booklet-screens in this program: the screen booklet is the one --booklet makes"
  fi
  local form edition name
  for form in "${forms[@]}"; do
    for edition in "${editions[@]}"; do
      name="petalys-${form#*:}$([ "$edition" = corrigee ] && echo -corrige || true).pdf"
      "$exe" --data "$data" --edition "$edition" "${form%%:*}" "$out/$name"
    done
  done
  cp "$top/packaging/LISEZMOI.txt" "$out/"
  (cd "$out" && sha256sum -- * >SHA256SUMS)
  echo "$source_id" >"$out/.source"
}

# Names the files of $2 that differ from $1's; status 1 if any.
compare() {
  local differ=0 f
  for f in "$1"/* ; do
    cmp -s "$f" "$2/$(basename "$f")" || { echo "release: $(basename "$f") differs between two builds" >&2; differ=1; }
  done
  [ "$(ls "$1")" = "$(ls "$2")" ] || { echo "release: the two builds made different files" >&2; differ=1; }
  return $differ
}

previous=""
if [ -f "$dist/.source" ] && [ "$(cat "$dist/.source")" = "$source_id" ]; then
  previous="$top/build/release-previous"
  rm -rf "$previous"
  mv "$dist" "$previous"
fi
make_release "$dist"
status=0
if [ "$twice" = 1 ]; then
  make_release "$top/build/release-again"
  compare "$dist" "$top/build/release-again" && echo "release: two builds gave the same bytes" || status=1
fi
if [ -n "$previous" ]; then
  compare "$previous" "$dist" || status=1
  [ $status = 0 ] && echo "release: the same bytes as the last release of this source"
fi
ls -l "$dist"
exit $status
