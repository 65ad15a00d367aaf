// The window's module, petalys-window.so: the desktop backend with SDL, opened for the program.
#include "backends/window/SdlBackend.h"

extern "C" pc::sdl::DesktopWindowOpener petalys_open_desktop_window;

extern "C" pc::Backend* petalys_open_desktop_window(const pc::sdl::DesktopOptions& options) {
  return pc::sdl::openDesktopWindow(options).release();
}
