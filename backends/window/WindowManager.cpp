#include "backends/window/WindowManager.h"

#include <SDL_syswm.h>

#if defined(PETALYS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace pc::sdl {

#if defined(PETALYS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The window named by a window property, or 0.
Window windowProperty(Display* display, Window of, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window result = 0;
  if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data) {
    result = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return result;
}

bool supports(Display* display, Window root, Atom wanted) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_ATOM && format == 32 && data) {
    const Atom* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}

// A stale property left by a window manager that has gone names a window that no longer exists;
// asking about it must not end the program.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace
#endif

bool desktopDoesFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(PETALYS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  // EWMH: the manager's check window names itself, so a property left behind does not count.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  XSync(display, False);
  const auto previous = XSetErrorHandler(ignoreErrors);
  const Window manager = windowProperty(display, root, check);
  const bool running = manager != 0 && windowProperty(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return running && supports(display, root, XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
#else
  return info.subsystem != SDL_SYSWM_X11;  // no way to ask: not on X11, trust the system
#endif
}

}  // namespace pc::sdl
