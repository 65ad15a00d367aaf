#!/usr/bin/env python3
"""Figures of long scripted sessions: a headless session fed 10,000, 100,000 and 1,000,000 keys
through --keys-file (the main menu's Down key, each a click), with its wall time and peak resident
memory (the highest seen while it ran). The memory should not grow with the number of keys. It prints the figures and fails on
none of them (the exit status is non-zero only when a session fails).

Usage: tools/keys_benchmark.py [PETALYS [DATA_DIR]]   (default: build/test/petalys, build/test/data)
"""

import os
import subprocess
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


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


def main():
    petalys = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build", "test", "petalys")
    data = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(petalys), "data")
    print("%10s  %8s  %12s" % ("keys", "seconds", "peak memory"))
    with tempfile.TemporaryDirectory(prefix="petalys-keys-") as work:
        for count in (10000, 100000, 1000000):
            path = os.path.join(work, "keys")
            with open(path, "w") as f:
                f.write("Space Space\n")
                for done in range(0, count, 1000):
                    f.write("Down\n" * min(1000, count - done))
            start = time.monotonic()
            child = subprocess.Popen([petalys, "--headless", "--data", data, "--keys-file", path,
                                      "--max-seconds", "1e9", "--text"],
                                     stdout=subprocess.DEVNULL)
            peak = 0
            while child.poll() is None:
                peak = max(peak, high_water_kb(child.pid))
                time.sleep(0.005)
            seconds = time.monotonic() - start
            if child.returncode != 0:
                print("the session of %d keys ended with status %d" % (count, child.returncode))
                return 1
            print("%10d  %8.2f  %9.1f MB" % (count, seconds, peak / 1024))
    return 0


if __name__ == "__main__":
    sys.exit(main())
