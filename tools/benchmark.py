#!/usr/bin/env python3
"""Figures of PETALYS side by side with the floor: a bare SDL2 window that sleeps in
SDL_WaitEvent (tools/floor.c, built here), with and without an open sound device.

Measured in one run: the window's start (exec and map to the first picture), CPU and wake-ups a
second of every thread (from /proc) while the title runs and while the main menu waits for a
key; key to *complete* frame at the main menu (Down and Up, the whole band they change equal to
the finished picture, read back from the X server), beside the floor's key to frame, and
whether any picture in between (the old highlight erased, the new one not yet drawn) reached
the window; with SDL's dummy sound driver and, when a PulseAudio server can be started (a private one,
with a null sink; Debian's pulseaudio is installed for it when missing and allowed), through it;
key to sound, from a recording of the null sink's monitor; resident memory, windowed and at full
screen on a 3840x2160 screen; headless CPU and peak memory for 10^3 to 10^6 keys; the booklets'
(--booklet, --booklet-screens) time and size (tools/booklet_benchmark.py sets them beside an
earlier build's); the worst render of a sound buffer as a share of its length
(tools/render_benchmark.cpp), quiet and with every core busy. It prints the
figures beside the floor's and the goals, and fails on none of them (the exit status is
non-zero only when nothing could be measured).

Usage: tools/benchmark.py [--frames] [PETALYS [DATA_DIR]]
  (default: build/test/petalys and build/test/data; --frames: only key to complete frame)
"""

import ctypes
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(top, "tests", "backends", "window"))
import window_test  # noqa: E402
import xwindow  # noqa: E402

SCREEN = (1280, 768)
LARGE = (3840, 2160)
RATE = 48000


# ------------------------------------------------------------------ /proc


def threads(pid):
    """{tid: (name, context switches, CPU ns)} of the process's threads."""
    out = {}
    try:
        tids = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return out
    for tid in tids:
        base = "/proc/%d/task/%s/" % (pid, tid)
        try:
            with open(base + "comm") as f:
                name = f.read().strip()
            switches = 0
            with open(base + "status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
            with open(base + "schedstat") as f:
                cpu = int(f.read().split()[0])
        except OSError:
            continue
        out[tid] = (name, switches, cpu)
    return out


class Idle:
    """CPU share and wake-ups a second over a span, the whole process and thread by thread."""

    def __init__(self, pid, seconds):
        before, start = threads(pid), time.monotonic()
        time.sleep(seconds)
        after, span = threads(pid), time.monotonic() - start
        self.cpu = 0.0
        self.wakeups = 0.0
        self.per_thread = []
        for tid in sorted(set(before) | set(after), key=int):
            name, s1, c1 = after.get(tid, before.get(tid))
            _, s0, c0 = before.get(tid, (name, 0, 0))
            if tid not in after:
                continue  # a thread that ended: its count went with it
            rate = (s1 - s0) / span
            self.cpu += (c1 - c0) / 1e9 / span * 100
            self.wakeups += rate
            self.per_thread.append((name, rate))

    def threads_text(self):
        return ", ".join("%s %.1f" % (n, r) for n, r in self.per_thread if r >= 0.05) or "none"


def memory_kb(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


# ------------------------------------------------------------------ programs


def build_floor(scratch):
    out = os.path.join(scratch, "floor")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True,
                           text=True, check=True).stdout.split()
    subprocess.run(["cc", "-O2", os.path.join(top, "tools", "floor.c"), *flags, "-o", out],
                   check=True)
    return out


class Program:
    """One program to measure: how to start it, its window's title."""

    def __init__(self, name, title, argv):
        self.name, self.title, self.argv = name, title, argv

    def start(self, display, audio="dummy", extra=(), env_extra=None):
        env = window_test.program_env(display, audio)
        env.update(env_extra or {})
        return subprocess.Popen(self.argv + list(extra), env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL,
                                preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))


def stop(p):
    if p.poll() is None:
        p.send_signal(signal.SIGINT)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def first_picture(x, program, display):
    """(exec to map, exec to first non-black picture) in seconds, or None."""
    start = time.monotonic()
    p = program.start(display)
    window, mapped = None, None
    try:
        while time.monotonic() - start < 10:
            if window is None:
                window = x.find_window(program.title)
                if window:
                    mapped = time.monotonic() - start
            if window and x.has_content(window):
                return mapped, time.monotonic() - start
            time.sleep(0.0005)
        return None
    finally:
        stop(p)


# ------------------------------------------------------------------ keys, by XTest


class Keys:
    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.t = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                             ctypes.c_ulong]
        self.d = self.x.XOpenDisplay(display.encode())

    def press(self, name):
        """Presses and releases the key; returns the time of the press."""
        code = self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(name.encode()))
        self.t.XTestFakeKeyEvent(self.d, code, 1, 0)
        self.x.XFlush(self.d)
        at = time.monotonic()
        self.t.XTestFakeKeyEvent(self.d, code, 0, 0)
        self.x.XFlush(self.d)
        return at

    def close(self):
        self.x.XCloseDisplay(self.d)


# ------------------------------------------------------------------ key to complete frame


class Band:
    """One rectangle of a window's pixels, read back raw from the X server."""

    def __init__(self, x, window, rect):
        self.x, self.window, self.rect = x, window, rect

    def grab(self):
        bx, by, bw, bh = self.rect
        image = self.x.x.XGetImage(self.x.d, self.window, bx, by, bw, bh, 0xFFFFFF, xwindow._Z_PIXMAP)
        if not image:
            return None
        im = image.contents
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        self.x.x.XFree(im.data)
        self.x.x.XFree(image)
        return raw


def changed_band(before, after):
    """(x, y, w, h) holding every pixel that differs between two captures, or None."""
    width, height, rows0 = before
    rows1 = after[2]
    ys = [y for y in range(height) if rows0[y] != rows1[y]]
    if not ys:
        return None
    xs = [i // 3 for y in ys for i in range(0, 3 * width, 3) if rows0[y][i:i + 3] != rows1[y][i:i + 3]]
    return min(xs), ys[0], max(xs) - min(xs) + 1, ys[-1] - ys[0] + 1


def settled(band, timeout=2.0):
    """The band once it has stayed the same for 150 ms."""
    last, since, end = band.grab(), time.monotonic(), time.monotonic() + timeout
    while time.monotonic() < end:
        time.sleep(0.01)
        now = band.grab()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= 0.15:
            break
    return last


def key_to_complete_frame(keys, band, names, pictures, count, spacing=0.2):
    """Latencies (s) from each key press to the band being the finished picture of that key
    (the keys and their pictures in turn), and how many presses showed a picture in between."""
    out, between = [], 0
    for i in range(count):
        name, want = names[i % len(names)], pictures[i % len(pictures)]
        before = pictures[(i - 1) % len(pictures)]
        time.sleep(spacing)
        pressed = keys.press(name)
        odd = False
        while time.monotonic() - pressed < 1.0:
            shown = band.grab()
            if shown == want:
                out.append(time.monotonic() - pressed)
                break
            odd = odd or (shown is not None and shown != before)
        between += odd
    return out, between


def frame_figures(x, server, petalys, floor_prog, menu, count=40):
    """Key to complete frame of PETALYS at the main menu and of the floor, in one X server."""
    env = dict(os.environ, DISPLAY=server.display)
    keys = Keys(server.display)
    p = petalys.start(server.display)
    window = x.wait_window("PETALYS")
    try:
        if not to_menu(x, server, window, menu):
            return None
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], env=env)
        time.sleep(0.5)
        whole = Band(x, window, (0, 0) + x.size(window))
        up = x.capture(window)
        keys.press("Down")
        time.sleep(0.5)
        down = x.capture(window)
        keys.press("Up")
        rect = changed_band(up, down)
        if rect is None:
            return None
        band = Band(x, window, rect)
        pictures = [settled(band)]
        keys.press("Down")
        pictures.insert(0, settled(band))
        keys.press("Up")
        settled(whole)
        ours = key_to_complete_frame(keys, band, ["Down", "Up"], pictures, count)
    finally:
        stop(p)
    f = floor_prog.start(server.display)
    fw = x.wait_window("FLOOR")
    try:
        subprocess.run(["xdotool", "windowfocus", "--sync", str(fw)], env=env)
        time.sleep(0.5)
        fsize = x.size(fw)
        frect = (min(rect[0], fsize[0] - 1), min(rect[1], fsize[1] - 1))
        frect += (min(rect[2], fsize[0] - frect[0]), min(rect[3], fsize[1] - frect[1]))
        fband = Band(x, fw, frect)
        grey = settled(fband)
        keys.press("space")
        inverted = settled(fband)
        keys.press("space")
        settled(fband)
        floor = key_to_complete_frame(keys, fband, ["space"], [inverted, grey], count)
    finally:
        stop(f)
        keys.close()
    return rect, ours, floor


def latency_text(values):
    if not values:
        return "none seen"
    return "%.2f ms median, p95 %.2f (%d)" % (statistics.median(values) * 1e3,
                                              percentile(values, 0.95) * 1e3, len(values))


# ------------------------------------------------------------------ PulseAudio


def ensure_pulseaudio():
    if shutil.which("pulseaudio") and shutil.which("parec"):
        return True
    apt = ["apt-get", "install", "-y", "-q", "--no-install-recommends", "pulseaudio",
           "pulseaudio-utils"]
    if os.getuid() != 0:
        if not shutil.which("sudo"):
            return False
        apt = ["sudo", "-n"] + apt
    print("benchmark: installing pulseaudio for the sound server figures")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    ok = subprocess.run(apt, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return ok.returncode == 0 and shutil.which("pulseaudio") is not None


class Pulse:
    """A private PulseAudio server with one null sink, for as long as the `with` block runs."""

    def __init__(self, scratch):
        self.dir = os.path.join(scratch, "pulse")
        self.socket = os.path.join(self.dir, "native")
        self.process = None

    def __enter__(self):
        os.makedirs(os.path.join(self.dir, "run"), exist_ok=True)
        script = os.path.join(self.dir, "default.pa")
        with open(script, "w") as f:
            f.write("load-module module-null-sink sink_name=bench rate=%d channels=1\n" % RATE)
            f.write("set-default-sink bench\n")
            f.write("load-module module-native-protocol-unix socket=%s auth-anonymous=1\n"
                    % self.socket)
        self.env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=os.path.join(self.dir, "run"),
                        PULSE_RUNTIME_PATH=os.path.join(self.dir, "run"),
                        PULSE_SERVER="unix:" + self.socket)
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "-F", script, "--daemonize=no", "--exit-idle-time=-1",
             "--use-pid-file=no", "--disallow-exit", "--disable-shm=no"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + 10
        while time.monotonic() < end:
            if subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0:
                return self
            time.sleep(0.05)
        raise RuntimeError("the PulseAudio server did not start")

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(10)

    def client_env(self):
        return {"PULSE_SERVER": "unix:" + self.socket, "HOME": self.dir,
                "XDG_RUNTIME_DIR": os.path.join(self.dir, "run")}


class Monitor:
    """Records the null sink's monitor; finds when sound began after a moment."""

    def __init__(self, pulse, latency_ms=1):
        self.p = subprocess.Popen(
            ["parec", "-d", "bench.monitor", "--raw", "--format=float32le", "--rate=%d" % RATE,
             "--channels=1", "--latency-msec=%d" % latency_ms,
             "--process-time-msec=%d" % latency_ms],
            env=pulse.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lock = threading.Lock()
        self.onsets = []   # times at which a sound began after at least 20 ms of silence
        self.quiet = 0     # silent samples in a row
        self.kept = None   # the samples themselves, while keep() runs
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        import array
        fd = self.p.stdout.fileno()
        rest = b""
        while True:
            chunk = os.read(fd, 4096)
            arrived = time.monotonic()
            if not chunk:
                return
            chunk = rest + chunk
            whole = len(chunk) // 4 * 4
            rest = chunk[whole:]
            samples = array.array("f", chunk[:whole])
            n = len(samples)
            with self.lock:
                if self.kept is not None:
                    self.kept.extend(samples)
            for i, v in enumerate(samples):
                if abs(v) > 0.02:
                    if self.quiet >= RATE // 50:
                        with self.lock:
                            self.onsets.append(arrived - (n - i) / RATE)
                    self.quiet = 0
                else:
                    self.quiet += 1

    def onset_after(self, t, timeout=0.5):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                later = [o for o in self.onsets if o >= t - 0.002]
            if later:
                return later[0]
            time.sleep(0.01)
        return None

    def keep(self, on):
        """Starts keeping the samples heard, or stops and returns them."""
        import array
        with self.lock:
            kept, self.kept = self.kept, (array.array("f") if on else None)
        return kept

    def close(self):
        self.p.terminate()
        self.p.wait(5)


def dropouts(samples, seconds=6.2):
    """Gaps of 1 ms or more in the first `seconds` after the first sound: the title's tune is
    legato, so any silence inside it is a sample the device did not get in time."""
    first = next((i for i, v in enumerate(samples) if abs(v) > 0.02), None)
    if first is None:
        return None
    gaps, run = 0, 0
    for v in samples[first:first + int(seconds * RATE)]:
        if abs(v) <= 0.02:
            run += 1
        else:
            if run >= RATE // 1000:
                gaps += 1
            run = 0
    return gaps


class Load:
    """A busy loop on every core, for as long as the `with` block runs."""

    def __enter__(self):
        self.loops = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                      for _ in range(os.cpu_count() or 1)]
        return self

    def __exit__(self, *exc):
        for p in self.loops:
            p.kill()
            p.wait()


def key_to_sound(keys, monitor, count, spacing, name="Down"):
    """Latencies (s) of the sound that each key press starts."""
    out = []
    for _ in range(count):
        time.sleep(spacing)
        pressed = keys.press(name)
        onset = monitor.onset_after(pressed)
        if onset is not None:
            out.append(max(0.0, onset - pressed))
    return out


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


# ------------------------------------------------------------------ headless


def write_keys(f, count):
    f.write("Space Space\n")
    for _ in range(count // 1000):
        f.write("Down Up Down\n" * 333 + "Down\n")
    f.write("Down\n" * (count % 1000))


def headless_run(petalys, data, count, scratch, wav=False):
    """(CPU seconds, peak resident MB, own memory MB, exit status) of a headless session of
    `count` keys at the main menu, from a keys file, with or without a WAV file.

    The peak comes from GNU time (wait4's count for a child forked by this script would include
    this script's own size); where it is missing, from /proc while the session, fed through a
    pipe that stays open, waits for more keys. Own memory: the session's anonymous pages then
    (the rest are the shared libraries' file pages)."""
    args = [petalys, "--headless", "--data", data, "--text"]
    if wav:
        args += ["--audio", os.path.join(scratch, "session.wav")]
    read, write = os.pipe()
    p = subprocess.Popen(args + ["--keys-file", "/dev/fd/%d" % read], pass_fds=(read,),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(read)
    last, peak, own = float("nan"), float("nan"), float("nan")
    try:
        with os.fdopen(write, "w") as keys:
            write_keys(keys, count)
            keys.flush()
            still = 0
            while still < 4 and p.poll() is None:
                time.sleep(0.05)
                used = sum(cpu for _, _, cpu in threads(p.pid).values()) / 1e9
                still = still + 1 if used == last else 0
                last = used
            if p.poll() is None:
                peak = memory_kb(p.pid, "VmHWM") / 1024
                own = memory_kb(p.pid, "RssAnon") / 1024
    except BrokenPipeError:  # the session ended early (a program without --keys-file)
        pass
    p.wait(60)
    if p.returncode == 0 and shutil.which("time") and os.path.exists("/usr/bin/time"):
        path = os.path.join(scratch, "keys.txt")
        with open(path, "w") as f:
            write_keys(f, count)
        report = os.path.join(scratch, "time.txt")
        r = subprocess.run(["/usr/bin/time", "-o", report, "-f", "%U %S %M", *args,
                            "--keys-file", path], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        if r.returncode == 0:
            with open(report) as f:
                user, system, kb = f.read().split()[-3:]
            last, peak = float(user) + float(system), int(kb) / 1024
    return last, peak, own, p.returncode


def booklet_figures(petalys, data, pdf, option="--booklet"):
    """(median seconds of 3 runs, size in MB) of petalys OPTION FILE.pdf, or None when it fails."""
    times = []
    for _ in range(3):
        start = time.monotonic()
        r = subprocess.run([petalys, option, pdf, "--data", data], capture_output=True,
                           timeout=60)
        if r.returncode != 0:
            print("benchmark: %s failed: %s" % (option, r.stderr.decode(errors="replace").strip()))
            return None
        times.append(time.monotonic() - start)
    return statistics.median(times), os.path.getsize(pdf) / 1e6


def to_menu(x, server, petalys_window, menu):
    for _ in range(8):
        window_test.keys(server.display, petalys_window, "Escape")
        if window_test.wait_for_picture(x, petalys_window, menu, "main menu", 2.0, quiet=True):
            return True
    return False


def main():
    args = sys.argv[1:]
    frames_only = "--frames" in args
    args = [a for a in args if a != "--frames"]
    petalys_path = args[0] if args else os.path.join(top, "build", "test", "petalys")
    data = args[1] if len(args) > 1 else os.path.join(top, "build", "test", "data")
    if not os.access(petalys_path, os.X_OK):
        print("benchmark: no program at " + petalys_path)
        return 2
    rows = []   # (what, petalys, floor, ratio, goal)

    def row(what, ours, floor="", goal="", ratio=None):
        """ratio: (PETALYS's figure, the floor's), shown as their quotient."""
        text = ""
        if ratio is not None:
            a, b = ratio
            text = "x%.2f" % (a / b) if b > 0 else ("same" if a == 0 else "floor 0")
        rows.append((what, ours, floor, text, goal))

    with tempfile.TemporaryDirectory() as scratch:
        floor_path = build_floor(scratch)
        menu = window_test.headless(petalys_path, data, "Esc Esc", os.path.join(scratch, "m.png"))
        petalys = Program("PETALYS", "PETALYS", [petalys_path, "--data", data])

        with xwindow.Xvfb(*SCREEN) as server:
            x = xwindow.X(server.display)
            p = petalys.start(server.display)
            w, h = x.size(x.wait_window("PETALYS"))
            stop(p)
            floor = Program("floor", "FLOOR", [floor_path, str(w), str(h)])
            floor_audio = Program("floor", "FLOOR", [floor_path, "--audio", str(w), str(h)])

            # Key to complete frame, beside the floor's key to frame.
            figures = frame_figures(x, server, petalys, floor, menu)
            if figures is None:
                row("key to complete frame", "not measured (the menu did not show)")
            else:
                rect, (ours, between), (base, _) = figures
                row("key to complete frame, main menu Down/Up, band %dx%d" % rect[2:],
                    latency_text(ours), latency_text(base), "floor + 1 ms",
                    (statistics.median(ours), statistics.median(base)) if ours and base else None)
                row("  keys that showed a picture in between", "%d of %d" % (between, 40), "", "0")
            if frames_only:
                x.close()
                return print_rows(rows)

            # Start: exec to map, map to the first picture.
            starts = {}
            for prog in (petalys, floor):
                runs = [first_picture(x, prog, server.display) for _ in range(7)]
                runs = [r for r in runs if r]
                if not runs:
                    print("benchmark: %s showed no picture" % prog.name)
                    return 2
                starts[prog.name] = (statistics.median(r[1] for r in runs),
                                     max(r[1] for r in runs),
                                     statistics.median(r[1] - r[0] for r in runs))
            ours, base = starts["PETALYS"], starts["floor"]
            row("exec to first picture, median (worst of 7)",
                "%.1f ms (%.1f)" % (ours[0] * 1e3, ours[1] * 1e3),
                "%.1f ms (%.1f)" % (base[0] * 1e3, base[1] * 1e3), "300 ms", (ours[0], base[0]))
            row("map to first picture, median", "%.1f ms" % (ours[2] * 1e3),
                "%.1f ms" % (base[2] * 1e3), "15 ms", (ours[2], base[2]))

            # The title, then the waiting main menu, dummy sound driver.
            p = petalys.start(server.display)
            window = x.wait_window("PETALYS")
            time.sleep(1.5)
            title = Idle(p.pid, 6.0)
            at_menu = to_menu(x, server, window, menu)
            time.sleep(12.0)   # the title's tune plays out, then the device closes
            waiting = Idle(p.pid, 10.0)
            rss, peak = memory_kb(p.pid, "VmRSS"), memory_kb(p.pid, "VmHWM")
            stop(p)
            f = floor.start(server.display)
            x.wait_window("FLOOR")
            time.sleep(1.0)
            floor_idle = Idle(f.pid, 10.0)
            floor_rss = memory_kb(f.pid, "VmRSS")
            stop(f)
            f = floor_audio.start(server.display)
            x.wait_window("FLOOR")
            time.sleep(1.0)
            floor_open = Idle(f.pid, 10.0)
            stop(f)
            note = "" if at_menu else " [menu not confirmed]"
            row("CPU, title animation, ticker and tune", "%.2f %%" % title.cpu, "", "3 %")
            row("CPU, main menu waiting, dummy sound" + note, "%.2f %%" % waiting.cpu,
                "%.2f %% (%.2f %% device open)" % (floor_idle.cpu, floor_open.cpu), "1 %",
                (waiting.cpu, floor_open.cpu))
            row("wake-ups/s, main menu waiting, dummy sound" + note, "%.1f" % waiting.wakeups,
                "%.1f (%.1f device open)" % (floor_idle.wakeups, floor_open.wakeups), "5",
                (waiting.wakeups, floor_idle.wakeups))
            row("  thread by thread", waiting.threads_text(), floor_open.threads_text())
            row("resident memory, main menu, %dx%d window" % (w, h),
                "%.1f MB (peak %.1f)" % (rss / 1024, peak / 1024), "%.1f MB" % (floor_rss / 1024),
                "40 MB", (rss, floor_rss))
            x.close()

        # Through a sound server.
        if ensure_pulseaudio():
            try:
                with Pulse(scratch) as pulse, xwindow.Xvfb(*SCREEN) as server:
                    x = xwindow.X(server.display)
                    keys = Keys(server.display)
                    env = pulse.client_env()
                    # The title's tune, once on a quiet machine and once with every core busy.
                    tune_gaps = []
                    recorder = Monitor(pulse, 20)  # no need for a short delay here
                    for loaded in (False, True):
                        recorder.keep(True)
                        if loaded:
                            with Load():
                                p = petalys.start(server.display, "pulseaudio", env_extra=env)
                                time.sleep(7.5)
                        else:
                            p = petalys.start(server.display, "pulseaudio", env_extra=env)
                            time.sleep(7.5)
                        tune_gaps.append(dropouts(recorder.keep(False)))
                        stop(p)
                    recorder.close()
                    monitor = Monitor(pulse)  # a short delay, for the times of sounds
                    p = petalys.start(server.display, "pulseaudio", env_extra=env)
                    window = x.wait_window("PETALYS")
                    time.sleep(1.0)
                    at_menu = to_menu(x, server, window, menu)
                    time.sleep(12.0)
                    waiting = Idle(p.pid, 10.0)
                    server_idle = Idle(pulse.process.pid, 10.0)
                    subprocess.run(["xdotool", "windowfocus", "--sync", str(window)],
                                   env=dict(os.environ, DISPLAY=server.display))
                    active = key_to_sound(keys, monitor, 20, 0.3)
                    after_silence = key_to_sound(keys, monitor, 6, 2.5)
                    stop(p)
                    f = floor_audio.start(server.display, "pulseaudio", env_extra=env)
                    fw = x.wait_window("FLOOR")
                    time.sleep(1.0)
                    floor_open = Idle(f.pid, 10.0)
                    subprocess.run(["xdotool", "windowfocus", "--sync", str(fw)],
                                   env=dict(os.environ, DISPLAY=server.display))
                    floor_lat = key_to_sound(keys, monitor, 20, 0.3, "space")
                    stop(f)
                    monitor.close()
                    keys.close()
                    x.close()
                note = "" if at_menu else " [menu not confirmed]"
                row("CPU, main menu waiting, PulseAudio" + note, "%.2f %%" % waiting.cpu,
                    "%.2f %% device open" % floor_open.cpu, "0.3 %", (waiting.cpu, floor_open.cpu))
                row("wake-ups/s, main menu waiting, PulseAudio", "%.1f" % waiting.wakeups,
                    "%.1f device open" % floor_open.wakeups, "5",
                    (waiting.wakeups, floor_open.wakeups))
                row("  thread by thread", waiting.threads_text(), floor_open.threads_text())
                row("  the sound server meanwhile", "%.2f %% CPU, %.1f wake-ups/s"
                    % (server_idle.cpu, server_idle.wakeups))

                def lat(values):
                    if not values:
                        return "no sound heard"
                    return "%.1f ms median, p95 %.1f (%d)" % (
                        statistics.median(values) * 1e3, percentile(values, 0.95) * 1e3,
                        len(values))
                row("key to sound, sound active", lat(active), lat(floor_lat),
                    "10 ms, p95 15", (statistics.median(active), statistics.median(floor_lat))
                    if active and floor_lat else None)
                row("key to sound, after 2.5 s of silence", lat(after_silence), "", "40 ms")
                row("gaps of 1 ms or more in the title's tune, quiet / every core busy",
                    " / ".join("not heard" if g is None else str(g) for g in tune_gaps), "", "0")
            except (RuntimeError, OSError) as e:
                row("PulseAudio figures", "not measured (%s)" % e)
        else:
            row("PulseAudio figures", "not measured (no pulseaudio)")

        # Memory on a large screen, windowed and at full screen.
        with xwindow.Xvfb(*LARGE) as server:
            server.start_window_manager()
            x = xwindow.X(server.display)
            for extra, what in (((), "windowed"), (("--fullscreen",), "full screen")):
                p = petalys.start(server.display, extra=extra)
                window = x.wait_window("PETALYS")
                time.sleep(1.0)
                to_menu(x, server, window, menu)
                time.sleep(2.0)
                size = x.size(window)
                rss = memory_kb(p.pid, "VmRSS")
                stop(p)
                fargs = ["--fullscreen"] if extra else []
                f = subprocess.Popen([floor_path, *fargs, str(size[0]), str(size[1])],
                                     env=window_test.program_env(server.display))
                x.wait_window("FLOOR")
                time.sleep(1.0)
                frss = memory_kb(f.pid, "VmRSS")
                stop(f)
                row("resident memory, %s %dx%d on %dx%d" % (what, size[0], size[1], *LARGE),
                    "%.1f MB" % (rss / 1024), "%.1f MB" % (frss / 1024), "40 MB", (rss, frss))
            x.close()

        for option in ("--booklet", "--booklet-screens"):
            booklet = booklet_figures(petalys_path, data, os.path.join(scratch, "lesson.pdf"), option)
            if booklet:
                row(option + ", median of 3", "%.2f s, %.2f MB" % booklet, "", "0.3 s, 0.5 MB")

        # The sound device's render of one buffer (tools/render_benchmark.cpp, built beside the
        # program), on a quiet machine and with every core busy.
        render = os.path.join(os.path.dirname(petalys_path), "render_benchmark")
        if os.access(render, os.X_OK):
            for busy in (False, True):
                out = subprocess.run([render] + (["--busy"] if busy else []) + ["10"],
                                     capture_output=True, text=True).stdout
                worst = re.search(r"worst ([\d.]+) % \(CPU ([\d.]+) %\)", out)
                row("worst render of a 2.67 ms sound buffer, %s" % ("every core busy" if busy else "quiet"),
                    "%s %% of its length (CPU %s %%)" % worst.groups() if worst else "not measured",
                    "", "10 %")

        # Headless sessions of growing length.
        for count, wav in ((10**3, False), (10**4, False), (10**5, False), (10**6, False),
                           (10**3, True), (10**6, True)):
            cpu, peak, own, status = headless_run(petalys_path, data, count, scratch, wav)
            what = "headless, %d keys at the main menu%s" % (count, ", WAV" if wav else "")
            if status != 0:
                row(what, "not measured (exit status %d)" % status)
                continue
            row(what, "%.2f s CPU (%.1f us a key), peak %.1f MB (own %.1f)"
                % (cpu, cpu / count * 1e6, peak, own), "", "10 MB at 10^6")

    return print_rows(rows)


def print_rows(rows):
    print("PETALYS beside the floor (tools/floor.c), Xvfb %dx%d, %d cores" % (*SCREEN,
                                                                              os.cpu_count()))
    head = ("what", "PETALYS", "floor", "ratio", "goal")
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(5)]
    for r in [head] + rows:
        print("  " + "  ".join(c.ljust(widths[i]) for i, c in enumerate(r)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
