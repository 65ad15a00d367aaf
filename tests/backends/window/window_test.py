#!/usr/bin/env python3
"""The lesson in a real window, on a private Xvfb server with SDL's silent audio driver.

Starts petalys, types with xdotool, reads the window's pixels and checks them against the
headless session's screen scaled to the window: the main menu, the highlight moved by Down, a
letterboxed odd-shaped window, the smallest window, full screen and back (without a window
manager and with one), the clock set by --clock; then the ways out: the close button, an interrupt,
the quit question answered "O", and no display at all; Ctrl+C copies the screen's text
(read back with xclip) on a graphics screen and on a text screen.

Usage: window_test.py PETALYS DATA_DIR      (exit 77: the X tools are missing, test skipped)
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindow  # noqa: E402

SCREEN_W, SCREEN_H = 640, 200
TITLE = "PETALYS"
# How long a step may take before it counts as failed. Each wait ends as soon as its condition
# holds, so these are only reached by a fault; they are generous because the whole suite runs at
# once, under the sanitizers too, on machines of any number of cores.
DEADLINE = 30.0
failures = []


class StepFailed(Exception):
    """A step that the rest of the run depends on failed (it is recorded already)."""


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


# ------------------------------------------------------------------ picture comparison

def axis_candidates(length, ideal):
    """Possible (offset, size) of the picture along an axis of `length` pixels."""
    out = set()
    for size in {int(ideal), min(length, int(ideal) + 1)}:
        if size <= length:
            for offset in {(length - size) // 2, (length - size + 1) // 2}:
                out.add((offset, size))
    return sorted(out)


def layouts(w, h):
    """The 4:3 picture rectangles a window of w x h may show, allowing for rounding."""
    if w * 3 >= h * 4:
        return [(x, 0, pw, h) for x, pw in axis_candidates(w, h * 4 / 3)]
    return [(0, y, w, ph) for y, ph in axis_candidates(h, w * 3 / 4)]


def spans(offset, size, length, source):
    """For each output pixel 0..length-1, the screen pixels it covers (None: letterbox)."""
    out = []
    for i in range(length):
        j = i - offset
        if j < 0 or j >= size:
            out.append(None)
            continue
        first = j * source // size
        last = ((j + 1) * source - 1) // size  # the last screen pixel the output pixel touches
        out.append((first, min(last, source - 1)))
    return out


def compare(shot, reference, rect, border=(0, 0, 0), region=None):
    """None when the window picture is the reference scaled sharply into rect, else why not.

    An output pixel inside one screen pixel must have its colour exactly; one across a pixel
    edge must lie between the colours it covers (channel by channel); the letterbox must be the
    border colour. With a region (x0, y0, x1, y1 in screen pixels), only what shows it counts."""
    w, h, rows = shot
    rw, rh, ref = reference
    x0, y0, pw, ph = rect
    cols = spans(x0, pw, w, rw)
    lines = spans(y0, ph, h, rh)
    border = bytes(border)
    for y in range(h):
        line = rows[y]
        ly = lines[y]
        for x in range(w):
            px = line[3 * x:3 * x + 3]
            cx = cols[x]
            if region and (ly is None or cx is None or cx[1] < region[0] or cx[0] > region[2]
                           or ly[1] < region[1] or ly[0] > region[3]):
                continue
            if ly is None or cx is None:
                if px != border:
                    return "letterbox pixel (%d,%d) is %s" % (x, y, px.hex())
                continue
            if ly[0] == ly[1] and cx[0] == cx[1]:
                want = ref[ly[0]][3 * cx[0]:3 * cx[0] + 3]
                if px != want:
                    return "pixel (%d,%d) is %s, screen pixel (%d,%d) is %s" % (
                        x, y, px.hex(), cx[0], ly[0], want.hex())
                continue
            covered = [ref[sy][3 * sx:3 * sx + 3] for sy in range(ly[0], ly[1] + 1)
                       for sx in range(cx[0], cx[1] + 1)]
            for c in range(3):
                lo = min(p[c] for p in covered)
                hi = max(p[c] for p in covered)
                if not lo - 1 <= px[c] <= hi + 1:
                    return "edge pixel (%d,%d) is %s, outside the colours it covers" % (
                        x, y, px.hex())
    return None


def matches(shot, reference, region=None):
    why = "no picture"
    for rect in layouts(shot[0], shot[1]):
        why = compare(shot, reference, rect, region=region)
        if why is None:
            return None
    return why


def wait_for_picture(x, window, reference, what, timeout=DEADLINE, quiet=False, region=None):
    end = time.monotonic() + timeout
    why = "window unreadable"
    while time.monotonic() < end:
        shot = x.capture(window)
        if shot:
            why = matches(shot, reference, region)
            if why is None:
                return quiet or check(True, what + " (%dx%d window)" % (shot[0], shot[1]))
        time.sleep(0.1)
    return False if quiet else check(False, what + ": " + why)


# ------------------------------------------------------------------ running the lesson

def headless(petalys, data, keys, path, *args):
    subprocess.run([petalys, "--headless", "--data", data, "--keys", keys, "--screenshot", path,
                    *args], check=True, stdout=subprocess.DEVNULL, timeout=60)
    return xwindow.read_png(path)


def headless_text(petalys, data, keys):
    """The screen's text as --text gives it, as copied: drawings' cells (U+FFFD) as spaces, each
    line's trailing spaces trimmed."""
    r = subprocess.run([petalys, "--headless", "--data", data, "--keys", keys, "--text"],
                       check=True, capture_output=True, text=True, timeout=60)
    return "".join(line.replace("\ufffd", " ").rstrip(" ") + "\n" for line in r.stdout.splitlines())


def clipboard(display, want, timeout=DEADLINE):
    """The clipboard's text once it is `want` (or what it is when the time is up)."""
    env = dict(os.environ, DISPLAY=display)
    end = time.monotonic() + timeout
    text = None
    while time.monotonic() < end:
        try:
            r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=env,
                               capture_output=True, timeout=max(1.0, end - time.monotonic()))
        except subprocess.TimeoutExpired:
            break
        text = r.stdout.decode("utf-8", errors="replace") if r.returncode == 0 else None
        if text == want:
            break
        time.sleep(0.1)
    return text


def program_env(display, audio="dummy"):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER=audio)
    env.pop("WAYLAND_DISPLAY", None)
    # Under the leak checker, what system libraries keep to the end is not ours to report.
    supp = "print_suppressions=0:suppressions=" + os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    env["LSAN_OPTIONS"] = env["LSAN_OPTIONS"] + ":" + supp if env.get("LSAN_OPTIONS") else supp
    return env


def start(petalys, data, display, *args, audio="dummy", more_env=None):
    env = program_env(display, audio)
    env.update(more_env or {})
    # An interrupt must reach the program as from a terminal, whatever started this script.
    return subprocess.Popen([petalys, "--data", data, *args], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))


def keys(display, window, *names):
    """Types the keys into the window, once it has the focus."""
    env = dict(os.environ, DISPLAY=display)
    for command in (["windowfocus", "--sync", str(window)], ["key", "--delay", "60", *names]):
        try:
            r = subprocess.run(["xdotool", *command], env=env, capture_output=True, text=True,
                               timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            r = None
        if r is None or r.returncode != 0:
            check(False, "xdotool %s %s: %s" % (command[0], " ".join(names),
                                                 "no answer" if r is None else r.stderr.strip()))
            raise StepFailed()


def open_window(x, process, what):
    """The program's window once it is mapped; fails the step if the program ends first."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        window = x.find_window(TITLE)
        if window:
            return window
        if process.poll() is not None:
            err = process.communicate()[1].decode(errors="replace")
            check(False, "%s: the program ended (status %d) before its window showed" % (
                what, process.returncode))
            sys.stdout.write(err[-4000:])
            raise StepFailed()
        time.sleep(0.01)
    check(False, "%s: no window after %.0f s" % (what, DEADLINE))
    process.kill()
    process.communicate()
    raise StepFailed()


def wait_size(x, window, size, what):
    end = time.monotonic() + DEADLINE
    while x.size(window) != size and time.monotonic() < end:
        time.sleep(0.05)
    return check(x.size(window) == size, "%s (%dx%d)" % ((what,) + tuple(x.size(window))))


def to_main_menu(x, display, window, menu, what):
    """Esc until the title has given way to the main menu (its parts read keys at their own
    pace, and the second empties the keyboard when it starts)."""
    for _ in range(8):
        keys(display, window, "Escape")
        if wait_for_picture(x, window, menu, what, timeout=1.5, quiet=True):
            return check(True, what)
    return wait_for_picture(x, window, menu, what)


def ends(process, status, what, timeout=DEADLINE):
    """Whether the program ends with `status`; then its standard error, else None."""
    try:
        _, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        check(False, what + ": still running after %.0f s" % timeout)
        return None
    err = err.decode(errors="replace")
    if not check(process.returncode == status, "%s (status %d)" % (what, process.returncode)):
        sys.stdout.write(err[-4000:])
        return None
    return err


def resize(display, window, w, h):
    subprocess.run(["xdotool", "windowsize", "--sync", str(window), str(w), str(h)],
                   env=dict(os.environ, DISPLAY=display), check=False, timeout=10)


def full_screen_and_back(x, display, petalys, data, menu, label):
    """F11, Alt+Enter and --fullscreen cover the screen and come back to the window's size, and
    the window is never smaller than 640 x 480 (every column of the screen kept)."""
    screen = (1280, 768)
    p = start(petalys, data, display, "--mute")
    window = open_window(x, p, label + ": the window")
    size = x.size(window)
    to_main_menu(x, display, window, menu, label + ": the main menu")
    keys(display, window, "F11")
    wait_size(x, window, screen, label + ": F11 covers the screen")
    wait_for_picture(x, window, menu, label + ": full screen keeps the aspect")
    keys(display, window, "alt+Return")
    wait_size(x, window, size, label + ": Alt+Enter comes back to the window's size")
    wait_for_picture(x, window, menu, label + ": the picture back in the window")
    resize(display, window, 300, 200)
    wait_size(x, window, (640, 480), label + ": no smaller than 640x480")
    wait_for_picture(x, window, menu, label + ": the whole picture at the smallest size")
    resize(display, window, 900, 500)
    wait_size(x, window, (900, 500), label + ": resized")
    keys(display, window, "F11")
    wait_size(x, window, screen, label + ": F11 again")
    keys(display, window, "F11")
    wait_size(x, window, (900, 500), label + ": a second F11 comes back to the resized window")
    wait_for_picture(x, window, menu, label + ": a wide window letterboxes the picture")
    x.request_close(window)
    ends(p, 0, label + ": closing the window")

    p = start(petalys, data, display, "--mute", "--fullscreen")
    window = open_window(x, p, label + ": the window, --fullscreen")
    wait_size(x, window, screen, label + ": --fullscreen covers the screen")
    to_main_menu(x, display, window, menu, label + ": the main menu in full screen")
    keys(display, window, "F11")
    wait_size(x, window, size, label + ": F11 after --fullscreen: the window's size")
    wait_for_picture(x, window, menu, label + ": the picture in the window")
    x.request_close(window)
    ends(p, 0, label + ": closing the window")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    petalys, data = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            return 77
    if not os.path.isfile(os.path.join(data, "coufle.des")):
        print("no pictures in " + data)
        return 1

    work = tempfile.mkdtemp(prefix="petalys-window-")
    # Two keys end the title (one each for its two parts), then the main menu waits.
    menu = headless(petalys, data, "Esc Esc", os.path.join(work, "menu.png"))
    down = headless(petalys, data, "Esc Esc Down", os.path.join(work, "down.png"))
    quit_screen = headless(petalys, data, "Esc Esc Down Down Down Enter",
                           os.path.join(work, "quit.png"))
    check(menu[2] != down[2], "headless: Down moves the highlight")
    clock = "2031-01-02 10:08:30"
    clock_screen = headless(petalys, data, "Esc Esc F10", os.path.join(work, "clock.png"),
                            "--clock", clock)
    down_text = headless_text(petalys, data, "Esc Esc Down")
    quit_text = headless_text(petalys, data, "Esc Esc Down Down Down Enter")
    copies = shutil.which("xclip") is not None
    if not copies:
        print("note: xclip is not installed, so Ctrl+C (the clipboard) is not checked")

    # Without a display: one line, pointing at --headless, status 1.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    r = subprocess.run([petalys, "--data", data], env=env, capture_output=True, text=True,
                       timeout=30)
    lines = r.stderr.strip().splitlines()
    check(r.returncode == 1 and len(lines) == 1 and "--headless" in lines[0],
          "no display: status %d, message %r" % (r.returncode, r.stderr.strip()))

    with xwindow.Xvfb(1280, 768) as server:
        x = xwindow.X(server.display)
        try:
            full_screen_and_back(x, server.display, petalys, data, menu, "no window manager")
            managed = server.start_window_manager()
            if not managed:
                print("note: xfwm4 is not installed, so full screen under a window manager is not"
                      " checked")

            p = start(petalys, data, server.display)
            window = open_window(x, p, "the window")
            w, h = x.size(window)
            check(abs(w * 3 - h * 4) <= 4 and w <= 1280 and h <= 768 and w >= 640,
                  "the window opens at 4:3 within the screen (%dx%d)" % (w, h))
            to_main_menu(x, server.display, window, menu, "the main menu, sharp at 4:3")
            keys(server.display, window, "Down")
            wait_for_picture(x, window, down, "Down moves the highlight")
            if copies:
                keys(server.display, window, "ctrl+c")
                got = clipboard(server.display, down_text)
                check(got == down_text, "Ctrl+C copies the screen's text, as --text gives it, drawings as spaces")
            x.request_close(window)
            ends(p, 0, "closing the window ends the program")
            if managed:
                full_screen_and_back(x, server.display, petalys, data, menu, "window manager")

            # --clock sets the window's clock too: the clock's date box shows its day.
            p = start(petalys, data, server.display, "--mute", "--clock", clock)
            window = open_window(x, p, "the window, clock set")
            to_main_menu(x, server.display, window, menu, "the main menu, clock set")
            keys(server.display, window, "F10")
            wait_for_picture(x, window, clock_screen, "--clock: the clock shows its date",
                             region=(66 * 8, 10 * 8, 76 * 8 - 1, 11 * 8 - 1))
            x.request_close(window)
            ends(p, 0, "closing the window on the clock")

            p = start(petalys, data, server.display, "--fullscreen")
            window = open_window(x, p, "the window for an interrupt")
            # Once the window shows a picture, the program is in its loop, listening.
            end = time.monotonic() + DEADLINE
            while not x.has_content(window) and time.monotonic() < end:
                time.sleep(0.05)
            p.send_signal(signal.SIGINT)
            ends(p, 0, "an interrupt ends the program")

            # The quit question answered with a typed capital O (text input, code page 437).
            p = start(petalys, data, server.display, "--mute")
            window = open_window(x, p, "the window, muted")
            to_main_menu(x, server.display, window, menu, "the main menu again, muted")
            keys(server.display, window, "Down", "Down", "Down", "Return")
            wait_for_picture(x, window, quit_screen, "the quit question in the text mode's colours")
            if copies:
                keys(server.display, window, "ctrl+c")
                got = clipboard(server.display, quit_text)
                check(got == quit_text, "Ctrl+C copies the text screen's text (%r)" % (got or "")[:200])
            keys(server.display, window, "shift+o")
            ends(p, 0, "QUITTER, then O, ends the program")

            # No sound device, and ALSA without its card: the lesson runs, silent, and says so
            # once; the sound library's own lines stay off the terminal.
            for audio, env, what in (("no-such-driver", None, "without a sound device"),
                                     ("alsa", {"ALSA_CARD": "PetalysNoSuchCard"}, "with ALSA and no card")):
                p = start(petalys, data, server.display, audio=audio, more_env=env)
                window = open_window(x, p, "the window " + what)
                to_main_menu(x, server.display, window, menu, "the main menu " + what)
                x.request_close(window)
                err = ends(p, 0, "closing the silent lesson " + what)
                if err is not None:
                    lines = err.strip().splitlines()
                    check(len(lines) == 1 and "silent" in lines[0],
                          "%s: one line, the program's (%r)" % (what, err.strip()))
        except StepFailed:
            print("the steps after it were not run", flush=True)
        finally:
            x.close()

    shutil.rmtree(work, ignore_errors=True)
    print("%d check(s) failed" % len(failures) if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
