#include "backends/window/XErrors.h"

#if defined(PETALYS_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace pc::sdl {

#if defined(PETALYS_HAVE_X11)
namespace {

// Xlib calls its error handler with no context of ours: the handler it replaced is kept here.
XErrorHandler replaced = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  if (harmlessXError(error->error_code, error->request_code)) return 0;
  return replaced ? replaced(display, error) : 0;
}

}  // namespace

bool harmlessXError(int errorCode, int requestCode) {
  return errorCode == BadWindow && requestCode == X_SendEvent;
}

void tolerateHarmlessXErrors() {
  const XErrorHandler previous = XSetErrorHandler(onXError);
  if (previous != onXError) replaced = previous;
}
#else
bool harmlessXError(int, int) { return false; }
void tolerateHarmlessXErrors() {}
#endif

}  // namespace pc::sdl
