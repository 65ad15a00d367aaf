// The window's X error handler: a message to a window that has gone passes, every other error
// still reaches the handler it replaced, and installing it twice does not make it its own.
#if defined(PETALYS_HAVE_SDL) && defined(PETALYS_HAVE_X11)

#include "backends/window/XErrors.h"

#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Bool) that gtest's own names would meet.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

int reported = 0;
int record(Display*, XErrorEvent*) {
  ++reported;
  return 0;
}

TEST(XErrors, OnlyAMessageToAVanishedWindowPasses) {
  const XErrorHandler before = XSetErrorHandler(record);
  pc::sdl::tolerateHarmlessXErrors();
  pc::sdl::tolerateHarmlessXErrors();  // as a second window would
  const XErrorHandler installed = XSetErrorHandler(before);
  ASSERT_NE(installed, record);
  struct Case {
    const char* what;
    int error, request;
    bool passes;
  } cases[] = {
      {"BadWindow on SendEvent", BadWindow, X_SendEvent, true},
      {"BadWindow on ChangeProperty", BadWindow, X_ChangeProperty, false},
      {"BadWindow on PutImage", BadWindow, X_PutImage, false},
      {"BadDrawable on PutImage", BadDrawable, X_PutImage, false},
      {"BadValue on SendEvent", BadValue, X_SendEvent, false},
  };
  for (const Case& c : cases) {
    XErrorEvent e{};
    e.type = 0;
    e.error_code = static_cast<unsigned char>(c.error);
    e.request_code = static_cast<unsigned char>(c.request);
    reported = 0;
    installed(nullptr, &e);
    EXPECT_EQ(reported, c.passes ? 0 : 1) << c.what;
  }
}

}  // namespace

#endif
