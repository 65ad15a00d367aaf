#!/usr/bin/env bash
# Key storms at length, under AddressSanitizer and UndefinedBehaviorSanitizer (the sanitize
# preset): the storm test's random walks with KEYS keys in all (default a million), then one
# session of the petalys program itself fed KEYS random keys through --keys-file, which must end
# with status 0 and without an error screen.
#
#   tools/storm.sh [KEYS] [SEED]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
keys=${1:-1000000}
seed=${2:-$(date +%s)}
build=$top/build/sanitize
cd "$top"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)" --target petalys_session_tests petalys

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
echo "== storm test: $keys keys from seed $seed"
PETALYS_STORM_KEYS=$keys PETALYS_STORM_SEED=$seed \
  "$build/petalys_session_tests" --gtest_filter='KeyStorm.*' --gtest_brief=1

echo "== one session of $keys random keys through --keys-file"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 - "$keys" "$seed" >"$scratch/keys" <<'PY'
import random, sys
count, seed = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(seed)
menu = ["Up", "Down", "Left", "Right", "Enter", "Esc", "Space"]
traps = ["F1", "F2", "F3", "F10"]
other = ["1", "2", "3", "4", "N", "H", "P", "K", "M", "A", "z", "?"]
out = []
for _ in range(count):
    roll = rng.random()
    if roll < 0.64: out.append(rng.choice(menu))
    elif roll < 0.73: out.append(rng.choice(traps))
    elif roll < 0.79: out.append(rng.choice(other))
    elif roll < 0.90: out.append(",".join(rng.choice(menu + traps) for _ in range(rng.randint(2, 5))))
    elif roll < 0.999: out.append("wait:%.2f" % (0.05 * rng.randint(1, 40)))
    else: out.append("wait:%d" % rng.randint(30, 90))
    if len(out) >= 20:
        sys.stdout.write(" ".join(out) + "\n")
        out = []
sys.stdout.write(" ".join(out) + "\n")
PY
status=0
"$build/petalys" --headless --data "$build/data" --clock "2026-12-31 23:50:00" --keys-file "$scratch/keys" \
  --max-seconds 100000000 --text >"$scratch/screen" || status=$?
if [ $status -ne 0 ]; then
  echo "storm session: exit status $status" >&2
  exit 1
fi
if grep -q "Erreur    Dos\|Fichier absent" "$scratch/screen"; then
  echo "storm session: ended on an error screen with good data" >&2
  cat "$scratch/screen" >&2
  exit 1
fi
echo "storm session: $keys keys, exit status 0, last screen:"
cat "$scratch/screen"
