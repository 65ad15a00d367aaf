#include "backends/window/WindowDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/window/WindowManager.h"
#include "backends/window/WindowSurface.h"
#include "backends/window/X11Canvas.h"
#include "backends/window/XErrors.h"
#include "host/Icon.h"

namespace pc::sdl {
namespace {

// The smallest drawing area: 640 pixels across keep every column of the screen, so no stroke of
// a drawing is lost, and 480 down keep the 4:3 picture whole.
constexpr int kMinimumWidth = 640, kMinimumHeight = 480;

void openVideo() {
  tolerateHarmlessXErrors();
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    // The user chose the driver.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw DisplayUnavailable(std::string("cannot open the window: ") + SDL_GetError());
    }
    return;
  }
  // SDL's drivers in its order of preference, but never one that draws nowhere (offscreen,
  // dummy): without a display the user is told so instead of staring at nothing. Wayland
  // cannot work without its runtime folder, and would complain on the terminal if tried.
  const std::string none = "no display to open the window on";
  std::string why = none;
  const char* display = std::getenv("DISPLAY");
  if (!display) display = std::getenv("WAYLAND_DISPLAY");
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !std::getenv("XDG_RUNTIME_DIR")) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
    if (display && why == none) {
      why = std::string("cannot open the window on display ") + display + " (" + SDL_GetError() +
            ")";
    }
  }
  SDL_Quit();
  throw DisplayUnavailable(why);
}

}  // namespace

WindowDisplay::WindowDisplay() {
  SDL_SetHint(SDL_HINT_APP_NAME, "PETALYS");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  openVideo();
  // On X11 the window's pixels go straight to the server, only the part of a frame that changed,
  // and no 3D driver is loaded for a picture this simple. (Elsewhere, Wayland for one, SDL's own
  // choice stands: it may have no other way to show the window's pixels.)
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    refreshSeconds_ = 1.0 / mode.refresh_rate;
  }
  SDL_Rect usable{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  const OutputSize size = comfortableWindowSize(usable.w, usable.h);
  window_ = SDL_CreateWindow("PETALYS", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(size.w, kMinimumWidth), std::max(size.h, kMinimumHeight),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_Quit();
    throw DisplayUnavailable("cannot open the window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  std::vector<std::uint32_t> icon = drawIcon();
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
          icon.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }
  surface_ = X11Canvas::open(window_);
  if (!surface_) surface_ = std::make_unique<WindowSurface>(window_);
}

WindowDisplay::~WindowDisplay() {
  surface_.reset();  // before the display connection goes with the window
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool WindowDisplay::handle(const SDL_Event& event, bool fullScreen) {
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_RESIZED: {
      // A window manager keeps the window from being made smaller than its minimum size;
      // without one, nothing does, so the window grows back itself. (With one, it is left to
      // the manager: a tiling manager that imposes a size would only be fought.)
      const int w = event.window.data1, h = event.window.data2;
      if ((w < kMinimumWidth || h < kMinimumHeight) && !fullScreen &&
          !desktopDoesFullscreen(window_)) {
        SDL_SetWindowSize(window_, std::max(w, kMinimumWidth), std::max(h, kMinimumHeight));
      }
      return true;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return true;
    default:
      return false;
  }
}

}  // namespace pc::sdl
