#!/usr/bin/env python3
"""Figures of long scripted sessions: a headless session fed 10,000, 100,000 and 1,000,000 keys
through --keys-file, of two kinds: random valid keys (the generator of the key storm,
tests/frame/KeyStorm_test.cpp, with a fixed seed; the quit question's Yes is left out so that a
session runs to its last key) and the main menu's Down key. For each session: CPU seconds,
microseconds a key, peak resident memory (the highest seen while it ran; it should not grow with
the number of keys), and what the keys cost in pictures, counted by tools/session_pixels.cpp (built
here against the build's libraries, it runs the same session): pixels of the image blocks put
and saved a key, frames presented a key and the screen pixels those frames changed a key.

With --before, a second build (the commit before a change, built in a folder of its own, e.g.
git worktree add --detach /tmp/before COMMIT; cmake --preset test; cmake --build --preset test
--target petalys) runs the same keys in the same run, each session of one beside the other's, with
the ratio of their CPU and whether both presented the same frames (a checksum of every frame).

It prints the figures and fails on none of them (the exit status is non-zero only when a session
fails).

Usage: tools/keys_benchmark.py [PETALYS [DATA_DIR]] [--before PETALYS [--before-data DIR]]
                               [--counts N,N,...] [--seed N]
       (default: build/test/petalys and the data folder beside it)
"""

import argparse
import os
import random
import re
import resource
import subprocess
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CLOCK = "2026-12-31 10:00:00"  # every session starts at the same time of day
CLOCK_FIELDS = "2026 12 31 36000"


# ------------------------------------------------------------------ the keys


def mt19937(seed):
    """The 32-bit outputs of std::mt19937(seed), one a call: Python's generator is the same
    Mersenne Twister, given the state that std::mt19937's seeding makes."""
    state = [seed & 0xFFFFFFFF]
    for i in range(1, 624):
        state.append((1812433253 * (state[-1] ^ (state[-1] >> 30)) + i) & 0xFFFFFFFF)
    generator = random.Random()
    generator.setstate((3, tuple(state + [624]), None))
    return lambda: generator.getrandbits(32)


MENU_KEYS = ["Up", "Down", "Left", "Right", "Enter", "Esc", "Space"]
OTHER_KEYS = ["1", "2", "3", "4", "N", "n", "H", "P", "K", "M", "A", "z", "é", "?"]
TRAP_KEYS = ["F1", "F2", "F10"]


def storm_token(rng):
    """One token of the key storm's randomToken, drawing the same numbers in the same order."""
    def pick(keys):
        return keys[rng() % len(keys)]
    roll = rng() % 1000
    if roll < 640:
        return pick(MENU_KEYS)
    if roll < 730:
        return pick(TRAP_KEYS)
    if roll < 790:
        return pick(OTHER_KEYS)
    if roll < 791:
        return "O"
    if roll < 900:
        burst = [pick(MENU_KEYS if rng() % 4 else TRAP_KEYS)]
        for _ in range(1 + rng() % 4):
            burst.append(pick(MENU_KEYS if rng() % 5 else TRAP_KEYS))
        return ",".join(burst)
    if roll < 990:
        return "wait:%f" % (0.05 * (1 + rng() % 40))
    return "wait:%f" % (30 + rng() % 60)


def write_random_keys(path, count, seed):
    rng = mt19937(seed)
    with open(path, "w", encoding="utf-8") as f:
        written = 0
        while written < count:
            token = storm_token(rng)
            if token == "O":  # the quit question's Yes would end the session
                continue
            f.write(token + "\n")
            written += 1


def write_down_keys(path, count):
    with open(path, "w") as f:
        f.write("Space Space\n")
        for done in range(0, count, 1000):
            f.write("Down\n" * min(1000, count - done))


# ------------------------------------------------------------------ a session


def high_water_kb(pid):
    """The program's peak resident memory so far (its own, counted from its start), or 0 before
    it has started (while the process is still a copy of this one)."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            if b"--keys-file" not in f.read():
                return 0
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_session(petalys, data, keys):
    """(CPU seconds, peak resident KB, exit status) of a headless session on the keys file."""
    before = children_cpu()
    child = subprocess.Popen([petalys, "--headless", "--data", data, "--keys-file", keys,
                              "--max-seconds", "1e9", "--clock", CLOCK, "--text"],
                             stdout=subprocess.DEVNULL)
    peak = 0
    while child.poll() is None:
        peak = max(peak, high_water_kb(child.pid))
        time.sleep(0.005)
    return children_cpu() - before, peak, child.returncode


# ------------------------------------------------------------------ pixels


# The symbols of pc::putImageBlock and pc::saveImageBlock, whose calls the tool counts.
WRAPPED = ["_ZN2pc13putImageBlockERNS_14GraphicsScreenEiiSt4spanIKtLm18446744073709551615EEb",
           "_ZN2pc14saveImageBlockERKNS_14GraphicsScreenEiiiiSt4spanItLm18446744073709551615EE"]


def build_pixels_tool(petalys, out):
    """Builds tools/session_pixels.cpp against the libraries of the build that made `petalys`
    (its source tree's headers, the libraries its link line names); the tool's path, or a
    message saying why it could not be built."""
    build = os.path.dirname(os.path.abspath(petalys))
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            source = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", f.read(), re.M).group(1)
        with open(os.path.join(build, "build.ninja")) as f:
            ninja = f.read()
        block = ninja[ninja.index("\nbuild petalys:"):]
        libraries = re.search(r"^\s*LINK_LIBRARIES = (.*)$", block, re.M).group(1).split()
    except (OSError, AttributeError, ValueError):
        return None, "no Ninja build of petalys in " + build
    command = [os.environ.get("CXX", "c++"), "-std=c++20", "-O2", "-I", source,
               os.path.join(top, "tools", "session_pixels.cpp"), "-o", out]
    command += ["-Wl,--wrap=" + symbol for symbol in WRAPPED]
    command += [lib if lib.startswith("-") or os.path.isabs(lib) else os.path.join(build, lib)
                for lib in libraries]
    r = subprocess.run(command, capture_output=True, text=True)
    if r.returncode != 0:
        return None, "session_pixels did not build: " + (r.stderr.strip().splitlines() or ["?"])[0]
    return out, None


def count_pixels(tool, data, keys):
    """(frames, changed pixels, image block pixels, checksum) of the session, or None."""
    r = subprocess.run([tool, keys, data, CLOCK_FIELDS], capture_output=True, text=True)
    m = re.match(r"frames (\d+) changed_pixels (\d+) block_pixels (\d+) checksum (\w+)", r.stdout)
    if r.returncode != 0 or not m:
        return None
    return int(m.group(1)), int(m.group(2)), int(m.group(3)), m.group(4)


# ------------------------------------------------------------------ main


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("petalys", nargs="?", default=os.path.join(top, "build", "test", "petalys"))
    parser.add_argument("data", nargs="?")
    parser.add_argument("--before", help="a second build's petalys, measured beside the first")
    parser.add_argument("--before-data")
    parser.add_argument("--counts", default="10000,100000,1000000")
    parser.add_argument("--seed", type=int, default=20261224)
    args = parser.parse_args()
    builds = []
    if args.before:
        builds.append(("before", args.before,
                       args.before_data or os.path.join(os.path.dirname(args.before), "data")))
    builds.append(("this build" if args.before else "", args.petalys,
                   args.data or os.path.join(os.path.dirname(args.petalys), "data")))
    counts = [int(c) for c in args.counts.split(",")]

    failed = False
    cpu_of = {}
    with tempfile.TemporaryDirectory(prefix="petalys-keys-") as work:
        tools = {}
        for name, petalys, _ in builds:
            tool, why = build_pixels_tool(petalys, os.path.join(work, "session_pixels-%d" % len(tools)))
            tools[name] = tool
            if why:
                print("pixels of %s not counted: %s" % (petalys, why))
        print("Headless sessions, keys from a file: random keys (seed %d) and Down at the main "
              "menu; %d cores" % (args.seed, os.cpu_count()))
        head = ("keys", "count", "build", "CPU s", "us a key", "block px a key", "frames a key",
                "changed px a key", "peak MB", "CPU ratio")
        rows = []
        for mix in ("random", "Down"):
            for count in counts:
                keys = os.path.join(work, "keys")
                if mix == "random":
                    write_random_keys(keys, count, args.seed)
                else:
                    write_down_keys(keys, count)
                checksums = set()
                for name, petalys, data in builds:
                    cpu, peak, status = run_session(petalys, data, keys)
                    if status != 0:
                        print("the session of %d %s keys (%s) ended with status %d"
                              % (count, mix, petalys, status))
                        failed = True
                        continue
                    cpu_of[(mix, count, name)] = cpu
                    pixels = count_pixels(tools[name], data, keys) if tools[name] else None
                    if pixels:
                        checksums.add(pixels[3])
                    ratio = ""
                    if name == "this build" and (mix, count, "before") in cpu_of:
                        ratio = "%.3f" % (cpu / cpu_of[(mix, count, "before")])
                    rows.append((mix, "{:,}".format(count), name, "%.2f" % cpu,
                                 "%.2f" % (cpu / count * 1e6),
                                 "{:,.0f}".format(pixels[2] / count) if pixels else "-",
                                 "%.3f" % (pixels[0] / count) if pixels else "-",
                                 "{:,.0f}".format(pixels[1] / count) if pixels else "-",
                                 "%.1f" % (peak / 1024), ratio))
                if len(builds) > 1 and len(checksums) > 0:
                    same = "the same frames" if len(checksums) == 1 else "DIFFERENT FRAMES"
                    rows.append(("", "", "", "", "", "", same, "", "", ""))
        widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
        for r in [head] + rows:
            print("  " + "  ".join(c.rjust(widths[i]) if i else c.ljust(widths[i])
                                   for i, c in enumerate(r)).rstrip())
        biggest = max(counts)
        if ("random", biggest, "before") in cpu_of and ("random", biggest, "this build") in cpu_of:
            print("%s random keys: this build takes %.3f of the CPU before (goal: at most 0.25)"
                  % ("{:,}".format(biggest),
                     cpu_of[("random", biggest, "this build")] / cpu_of[("random", biggest, "before")]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
