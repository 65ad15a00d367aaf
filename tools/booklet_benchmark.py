#!/usr/bin/env python3
"""The booklets' time and size, measured in one run: the handout (--booklet) and the screen
booklet (--booklet-screens) of this build, beside those of an earlier build given with
--before (whose --booklet was the screen booklet, when it knows no --booklet-screens). Each
booklet is written RUNS times; it prints the median and the best wall time, the CPU time, the
file's size and its pages, and the goals (each form under 0.3 s, the screen booklet under
500 KB). It fails on none of them: the exit status is non-zero only when a booklet could not
be written.

Usage: tools/booklet_benchmark.py [--before OLD_PETALYS] [--runs N] [PETALYS [DATA_DIR]]
       (default: build/run/petalys and its data/ folder)
"""

import argparse
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOAL_SECONDS = 0.3
GOAL_SCREEN_BYTES = 500 * 1024


def forms(petalys):
    """The booklet options this program knows: (option, what it makes)."""
    usage = subprocess.run([petalys, "--help"], capture_output=True, text=True).stdout
    if "--booklet-screens" in usage:
        return [("--booklet", "handout"), ("--booklet-screens", "screens")]
    return [("--booklet", "screens")]


def pages(pdf):
    if not shutil.which("pdfinfo"):
        return "?"
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    m = re.search(r"Pages:\s+(\d+)", info)
    return m.group(1) if m else "?"


def measure(petalys, data, option, pdf, runs):
    walls, cpus = [], []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.monotonic()
        r = subprocess.run([petalys, option, pdf, "--data", data], capture_output=True, timeout=120)
        walls.append(time.monotonic() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        if r.returncode != 0:
            sys.stderr.write("%s %s failed: %s\n" % (petalys, option, r.stderr.decode(errors="replace").strip()))
            return None
    return statistics.median(walls), min(walls), statistics.median(cpus), os.path.getsize(pdf), pages(pdf)


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--before", help="an earlier build's petalys")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("petalys", nargs="?", default=os.path.join(top, "build", "run", "petalys"))
    parser.add_argument("data", nargs="?")
    args = parser.parse_args()
    data = args.data or os.path.join(os.path.dirname(args.petalys), "data")
    programs = ([("before", args.before)] if args.before else []) + [("after", args.petalys)]

    print("%-8s %-9s %-18s %9s %9s %9s %10s %6s" % ("build", "booklet", "option", "median s", "best s",
                                                    "CPU s", "size KB", "pages"))
    failed = False
    figures = {}
    with tempfile.TemporaryDirectory(prefix="petalys-booklet-bench-") as scratch:
        for label, petalys in programs:
            for option, what in forms(petalys):
                f = measure(petalys, data, option, os.path.join(scratch, what + ".pdf"), args.runs)
                if f is None:
                    failed = True
                    continue
                figures[(label, what)] = f
                print("%-8s %-9s %-18s %9.3f %9.3f %9.3f %10.0f %6s" % (label, what, option, f[0], f[1], f[2],
                                                                        f[3] / 1024, f[4]))
    print()
    for what in ("handout", "screens"):
        f = figures.get(("after", what))
        if not f:
            continue
        met = f[0] < GOAL_SECONDS and (what != "screens" or f[3] < GOAL_SCREEN_BYTES)
        goal = "under %.1f s" % GOAL_SECONDS + (", under %d KB" % (GOAL_SCREEN_BYTES // 1024) if what == "screens" else "")
        old = figures.get(("before", what))
        was = " (before: %.3f s, %.0f KB)" % (old[0], old[3] / 1024) if old else ""
        print("%s: %.3f s, %.0f KB%s; goal %s: %s" % (what, f[0], f[3] / 1024, was, goal, "met" if met else "NOT met"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
