#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (default 600), all at once.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]     targets: picture music drawing keyscript commandline
#
# Each grows its corpus in build/fuzz/corpus/<target>/ from the seeds in tests/fuzz/corpus/; an
# input that crashes is written to build/fuzz/crashes/<target>/ (copy it to
# tests/fuzz/crashes/<target>/ to keep it as a test). Exit status 1 when any target failed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(picture music drawing keyscript commandline)
build=$top/build/fuzz   # the folder of the fuzz preset

if ! command -v clang++ >/dev/null; then
  echo "fuzz: no clang++ found (tools/setup.sh --test installs it)" >&2
  exit 1
fi
cd "$top"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  max_len=4096
  [ "$t" = picture ] && max_len=20000
  (cd "$build/crashes/$t" &&
   ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -max_len=$max_len -print_final_stats=1 \
     -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "$top/tests/fuzz/corpus/$t" \
     >"$build/fuzz-$t.log" 2>&1) &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$t.log" | tail -1)
    echo "fuzz $t: ${runs:-?} executions in ${seconds} s, no failure"
  else
    status=1
    echo "fuzz $t: FAILED (log: $build/fuzz-$t.log)" >&2
    tail -40 "$build/fuzz-$t.log" >&2
  fi
done
exit $status
