"""A small X11 toolbox for the window test and the benchmark, through libX11 itself (ctypes):
a private Xvfb server, finding the lesson's window, reading its pixels, closing it the way a
window manager does, and PNG reading for the headless session's screenshots."""

import ctypes
import ctypes.util
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

# ------------------------------------------------------------------ Xvfb


class Xvfb:
    """An Xvfb server on a free display, for as long as the `with` block runs."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        self.process = None
        self.display = None
        self.wm = None
        self.wm_home = None

    def __enter__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % self.size,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        if self.wm:
            # The window manager, its private session bus and the bus's services.
            os.killpg(self.wm.pid, signal.SIGTERM)
            self.wm.wait(10)
        if self.wm_home:
            shutil.rmtree(self.wm_home, ignore_errors=True)
        self.process.terminate()
        self.process.wait(10)

    def start_window_manager(self):
        """xfwm4 on the server, when installed (full screen needs a window manager; this one adds
        no desktop session to the login screen); True if it runs."""
        if not shutil.which("xfwm4") or not shutil.which("dbus-run-session"):
            return False
        # Its own settings only, kept on a private session bus: no session manager, no
        # compositor, no user's configuration.
        home = self.wm_home = tempfile.mkdtemp(prefix="petalys-wm-")
        env = dict(os.environ, DISPLAY=self.display, HOME=home, XDG_CONFIG_HOME=home,
                   XDG_CACHE_HOME=home, XDG_DATA_HOME=home)
        env.pop("SESSION_MANAGER", None)
        self.wm = subprocess.Popen(
            ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        # Ready once it has claimed the screen's window manager selection.
        end = time.monotonic() + 10
        while time.monotonic() < end:
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                   capture_output=True, text=True)
            if "window id" in probe.stdout:
                return True
            time.sleep(0.05)
        return False


# ------------------------------------------------------------------ libX11


class _XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
        ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
        ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_IS_VIEWABLE = 2
_CLIENT_MESSAGE = 33
_Z_PIXMAP = 2


class X:
    """A connection to one X display."""

    def __init__(self, display):
        lib = ctypes.util.find_library("X11") or "libX11.so.6"
        self.x = ctypes.CDLL(lib)
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(_XWindowAttributes)]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(_XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window may vanish between finding it and reading it: errors are answered, not fatal.
        self._handler = _ERROR_HANDLER(lambda d, e: 0)
        x.XSetErrorHandler(self._handler)
        self.d = x.XOpenDisplay(display.encode())
        if not self.d:
            raise RuntimeError("cannot open display " + display)

    def close(self):
        self.x.XCloseDisplay(self.d)

    def _children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self.x.XQueryTree(self.d, window, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return []
        out = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        return out

    def _name(self, window):
        name = ctypes.c_char_p()
        if self.x.XFetchName(self.d, window, ctypes.byref(name)) and name.value is not None:
            return name.value.decode(errors="replace")
        return None

    def attributes(self, window):
        a = _XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.d, window, ctypes.byref(a)):
            return None
        return a

    def find_window(self, title):
        """A viewable window with this title (inside a window manager's frame too), or None."""
        todo = self._children(self.x.XDefaultRootWindow(self.d))
        while todo:
            w = todo.pop(0)
            if self._name(w) == title:
                a = self.attributes(w)
                if a is not None and a.map_state == _IS_VIEWABLE:
                    return w
            todo.extend(self._children(w))
        return None

    def wait_window(self, title, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            w = self.find_window(title)
            if w:
                return w
            time.sleep(0.005)
        raise TimeoutError("no window titled " + title)

    def size(self, window):
        a = self.attributes(window)
        return (a.width, a.height) if a else None

    def capture(self, window):
        """(width, height, rows) where rows[y] is a bytes of RGB triples; None if unreadable."""
        a = self.attributes(window)
        if a is None or a.map_state != _IS_VIEWABLE:
            return None
        image = self.x.XGetImage(self.d, window, 0, 0, a.width, a.height, ~0 & 0xFFFFFFFF,
                                 _Z_PIXMAP)
        if not image:
            return None
        im = image.contents
        if im.bits_per_pixel != 32 or im.red_mask != 0xFF0000 or im.blue_mask != 0xFF:
            raise RuntimeError("unexpected X image format")
        width, height, pitch = im.width, im.height, im.bytes_per_line
        raw = ctypes.string_at(im.data, pitch * height)
        self.x.XFree(im.data)
        self.x.XFree(image)
        rows = []
        for y in range(height):
            line = raw[y * pitch: y * pitch + 4 * width]
            # Little-endian pixels are B, G, R, X in memory.
            rgb = bytearray(3 * width)
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
            rows.append(bytes(rgb))
        return width, height, rows

    def has_content(self, window):
        """True once the window shows anything but black."""
        a = self.attributes(window)
        if a is None or a.map_state != _IS_VIEWABLE:
            return False
        image = self.x.XGetImage(self.d, window, 0, 0, a.width, a.height, 0xFFFFFF, _Z_PIXMAP)
        if not image:
            return False
        im = image.contents
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        self.x.XFree(im.data)
        self.x.XFree(image)
        return bool(raw.strip(b"\0"))

    def request_close(self, window):
        """What a window manager's close button does: WM_DELETE_WINDOW."""
        e = _XEvent()
        e.client.type = _CLIENT_MESSAGE
        e.client.window = window
        e.client.message_type = self.x.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        e.client.format = 32
        e.client.data[0] = self.x.XInternAtom(self.d, b"WM_DELETE_WINDOW", 0)
        e.client.data[1] = 0  # CurrentTime
        self.x.XSendEvent(self.d, window, 0, 0, ctypes.byref(e))
        self.x.XFlush(self.d)


# ------------------------------------------------------------------ PNG


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit palette, grey, RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, palette = 8, b"", None
    width = height = depth = colour = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if interlace:
                raise ValueError(path + ": interlaced PNG")
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        previous = line
        rgb = bytearray()
        for x in range(width):
            if depth < 8:
                bit = x * depth
                v = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
            else:
                v = line[x * step]
            if colour == 3:
                rgb += palette[3 * v:3 * v + 3]
            elif colour in (0, 4):
                g = v * 255 // ((1 << depth) - 1) if depth < 8 else v
                rgb += bytes((g, g, g))
            else:
                rgb += line[x * step:x * step + 3]
        rows.append(bytes(rgb))
    return width, height, rows
