#!/usr/bin/env python3
"""Figures of the desktop window, measured on a private Xvfb server with SDL's dummy audio
driver: cold start to the first picture, CPU while the title animates and its ticker runs, CPU
while the main menu waits for a key (while the title's tune plays out, then in silence), and
resident memory; and the booklet's (--booklet) time and size. It prints them beside their goals and
fails on none of them (the exit status is non-zero only when nothing could be measured).

Usage: tools/benchmark.py [PETALYS [DATA_DIR]]   (default: build/test/petalys and build/test/data)
"""

import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(top, "tests", "sdl"))
import window_test  # noqa: E402
import xwindow  # noqa: E402

TITLE = "PETALYS"
SCREEN = (1280, 768)


def cpu_seconds(pid):
    """CPU time of all the process's threads, from the scheduler's own nanosecond count."""
    total = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e9


def memory_kb(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def cpu_share(pid, seconds):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def launch(petalys, data, display):
    return subprocess.Popen([petalys, "--data", data], env=window_test.program_env(display),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))


def first_picture(x, petalys, data, display):
    """Seconds from starting the program to its window showing anything but black."""
    start = time.monotonic()
    p = launch(petalys, data, display)
    window = None
    try:
        while time.monotonic() - start < 10:
            window = window or x.find_window(TITLE)
            if window and x.has_content(window):
                return time.monotonic() - start
            time.sleep(0.002)
        return None
    finally:
        p.send_signal(signal.SIGINT)
        p.wait(10)


def booklet_figures(petalys, data, pdf):
    """(median seconds of 3 runs, size in MB) of petalys --booklet, or None when it fails."""
    times = []
    for _ in range(3):
        start = time.monotonic()
        r = subprocess.run([petalys, "--booklet", pdf, "--data", data], capture_output=True,
                           timeout=60)
        if r.returncode != 0:
            print("benchmark: --booklet failed: " + r.stderr.decode(errors="replace").strip())
            return None
        times.append(time.monotonic() - start)
    return statistics.median(times), os.path.getsize(pdf) / 1e6


def main():
    petalys = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build", "test", "petalys")
    data = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "build", "test", "data")
    if not os.access(petalys, os.X_OK):
        print("benchmark: no program at " + petalys)
        return 2
    with tempfile.TemporaryDirectory() as scratch:
        menu = window_test.headless(petalys, data, "Esc Esc", os.path.join(scratch, "menu.png"))
        booklet = booklet_figures(petalys, data, os.path.join(scratch, "lesson.pdf"))

    with xwindow.Xvfb(*SCREEN) as server:
        x = xwindow.X(server.display)
        starts = [first_picture(x, petalys, data, server.display) for _ in range(5)]
        if None in starts:
            print("benchmark: the window showed no picture")
            return 2

        p = launch(petalys, data, server.display)
        window = x.wait_window(TITLE)
        w, h = x.size(window)
        time.sleep(1.5)
        title_animation = cpu_share(p.pid, 8.0)     # the first 10 s: animation and tune
        time.sleep(1.0)
        title_ticker = cpu_share(p.pid, 8.0)        # then the ticker and the tune, until a key
        at_menu = False
        for _ in range(8):
            window_test.keys(server.display, window, "Escape")
            if window_test.wait_for_picture(x, window, menu, "main menu", 2.0, quiet=True):
                at_menu = True
                break
        time.sleep(1.0)
        menu_tune = cpu_share(p.pid, 8.0)   # the title's tune plays on for about 10 s
        time.sleep(4.0)
        menu_idle = cpu_share(p.pid, 10.0)
        rss = memory_kb(p.pid, "VmRSS")
        peak = memory_kb(p.pid, "VmHWM")
        p.send_signal(signal.SIGINT)
        p.wait(10)
        x.close()

    print("PETALYS desktop window, Xvfb %dx%d, window %dx%d, SDL dummy audio, %d cores"
          % (SCREEN[0], SCREEN[1], w, h, os.cpu_count()))
    print("  cold start to first picture   median %.3f s, worst %.3f s of 5   (goal 0.3 s)"
          % (statistics.median(starts), max(starts)))
    print("  CPU, title animation and tune %5.2f %% of one core            (goal 3 %%)"
          % title_animation)
    print("  CPU, title ticker and tune    %5.2f %% of one core            (goal 3 %%)"
          % title_ticker)
    unconfirmed = "" if at_menu else "  [main menu not confirmed on screen]"
    print("  CPU, main menu, tune ending   %5.2f %% of one core%s" % (menu_tune, unconfirmed))
    print("  CPU, main menu waiting        %5.2f %% of one core            (goal 1 %%)%s"
          % (menu_idle, unconfirmed))
    print("  resident memory               %5.1f MB, peak %.1f MB          (goal 40 MB)"
          % (rss / 1024, peak / 1024))
    if booklet:
        print("  --booklet                     median %.2f s of 3, %.1f MB     (goals 2 s, 5 MB)"
              % booklet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
