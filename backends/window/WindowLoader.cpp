// Opens the window through its module; this file is the program's, and maps no SDL itself.
#include "host/Module.h"
#include "backends/window/SdlBackend.h"

namespace pc::sdl {

std::unique_ptr<pc::Backend> loadDesktopWindow(const DesktopOptions& options) {
  return std::unique_ptr<pc::Backend>(
      moduleFunction<DesktopWindowOpener>("petalys-window.so", "petalys_open_desktop_window")(options));
}

}  // namespace pc::sdl
