#!/usr/bin/env bash
# Installs what is missing to build and test, builds PETALYS and runs every test: once in an
# optimised build with warnings as errors (build/test), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (build/sanitize), once under ThreadSanitizer (build/tsan); then
# builds everything with Clang, warnings as errors (build/clang). Each folder is a preset of
# CMakePresets.json, which sets every option. Arguments go to every ctest run, e.g.
# tools/test.sh -L unit (a label: unit, session, window, install, browser).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/tools/setup.sh" --test
cd "$top"

run_suite() {  # preset, then ctest arguments
  local preset=$1; shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" "$@"   # the preset fails when no test is found
}

echo "== the browser page (its tests run with the others)"
"$top/tools/web.sh"
echo "== tests"
run_suite test "$@"
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
run_suite sanitize "$@"
echo "== tests under ThreadSanitizer (the program's thread beside the sound device's)"
run_suite tsan "$@"
echo "== build with Clang, warnings as errors"
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"
echo "== fuzz targets, about a minute each under AddressSanitizer and UndefinedBehaviorSanitizer"
"$top/tools/fuzz.sh" "${PETALYS_FUZZ_SECONDS:-60}"
