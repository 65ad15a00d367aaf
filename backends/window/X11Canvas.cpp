/*
 * Paints a window through Xlib on SDL's own display connection, with pixels laid out as the
 * window's visual wants them. open() checks the visual and works out the layout and the graphics
 * context that fill() and put() then share. Requests may wait in Xlib's buffer until flush()
 * pushes them out. Built without X11, open() gives nullptr and the drawing methods do nothing.
 */
#include "backends/window/X11Canvas.h"

#include <SDL_syswm.h>

#include <algorithm>

#if defined(PETALYS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#define PETALYS_X11_CANVAS 1
#endif

namespace pc::sdl {

#ifdef PETALYS_X11_CANVAS

namespace {

constexpr std::size_t kStripPixels = 256 * 1024;  // 1 MB of pixels drawn and sent at a time

// The position of a channel's lowest bit, or -1 unless the mask is exactly 8 bits in a row:
// 0xFF0000 gives 16, while 0xF800 shifts down to 0x1F and gives -1, as does an empty mask.
int shiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return mask == 0xFF ? shift : -1;
}

}  // namespace

struct X11Canvas::Impl {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
};

std::unique_ptr<X11Canvas> X11Canvas::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes) || !attributes.visual) return nullptr;
  Visual* visual = attributes.visual;
  const int r = shiftOf(visual->red_mask), g = shiftOf(visual->green_mask),
            b = shiftOf(visual->blue_mask);
  if (r < 0 || g < 0 || b < 0 || (attributes.depth != 24 && attributes.depth != 32)) {
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<X11Canvas> canvas(new X11Canvas);
  canvas->window_ = window;
  canvas->impl_ = std::make_unique<Impl>();
  Impl& x = *canvas->impl_;
  x.display = display;
  x.window = xwindow;
  x.visual = visual;
  x.depth = attributes.depth;
  x.gc = XCreateGC(display, xwindow, 0, nullptr);
  if (!x.gc) return nullptr;
  canvas->layout_ = PixelLayout{r, g, b};
  // With masks 0xFF0000, 0xFF00 and 0xFF, opaque comes out as 0xFF000000.
  if (attributes.depth == 32) {
    // A visual with alpha: the bits outside the colours are made opaque.
    canvas->layout_.opaque =
        ~static_cast<std::uint32_t>(visual->red_mask | visual->green_mask | visual->blue_mask);
  }
  return canvas;
}

// Display and window stay SDL's; only the graphics context is freed here, over SDL's connection,
// so the canvas must go before SDL closes it. The context is null when open() failed to create it.
X11Canvas::~X11Canvas() {
  if (impl_ && impl_->gc) XFreeGC(impl_->display, impl_->gc);
}

std::optional<OutputSize> X11Canvas::size() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return OutputSize{w, h};
}

void X11Canvas::fill(const OutputRect& rect, std::uint32_t rgb) {
  if (rect.empty()) return;
  const auto channel = [](std::uint32_t v, int shift) {
    return static_cast<unsigned long>(v & 0xFF) << shift;
  };
  XSetForeground(impl_->display, impl_->gc,
                 channel(rgb >> 16, layout_.redShift) | channel(rgb >> 8, layout_.greenShift) |
                     channel(rgb, layout_.blueShift) | layout_.opaque);
  XFillRectangle(impl_->display, impl_->window, impl_->gc, rect.x, rect.y,
                 static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
}

void X11Canvas::put(const OutputRect& area, const DrawStrip& draw) {
  if (area.empty()) return;
  // As many whole rows as fit the strip: 3840 pixels wide gives 262144 / 3840 = 68 rows, so 2160
  // rows go out as 31 strips of 68 and a last one of 52. A row wider than the limit still goes
  // out, one at a time.
  const int rows = std::max(1, static_cast<int>(kStripPixels / static_cast<std::size_t>(area.w)));
  for (int y = area.y; y < area.y + area.h; y += rows) {
    const OutputRect strip{area.x, y, area.w, std::min(rows, area.y + area.h - y)};
    strip_.assign(static_cast<std::size_t>(strip.w) * static_cast<std::size_t>(strip.h), 0);
    draw(strip, strip_.data(), strip.w, layout_);
    XImage* image = XCreateImage(impl_->display, impl_->visual,
                                 static_cast<unsigned>(impl_->depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(strip_.data()),
                                 static_cast<unsigned>(strip.w), static_cast<unsigned>(strip.h),
                                 32, strip.w * 4);
    if (!image) return;
    // The pixels are words in this machine's order; Xlib reorders them for the server if need be.
    const std::uint32_t one = 1;
    const bool little = *reinterpret_cast<const unsigned char*>(&one) == 1;
    image->byte_order = little ? LSBFirst : MSBFirst;
    // Xlib has sent or copied the pixels when XPutImage returns: the strip is used again.
    XPutImage(impl_->display, impl_->window, impl_->gc, image, 0, 0, strip.x, strip.y,
              static_cast<unsigned>(strip.w), static_cast<unsigned>(strip.h));
    image->data = nullptr;  // ours, not Xlib's to free
    XDestroyImage(image);
  }
  // The buffer is kept for the next call unless it outgrew the limit; the swap gives the memory
  // back, where clear() would keep it.
  if (strip_.capacity() > kStripPixels) std::vector<std::uint32_t>().swap(strip_);
}

// XFlush sends what is buffered without waiting for the server to carry it out.
void X11Canvas::flush(const OutputRect&, const VideoFrame*) { XFlush(impl_->display); }

#else

// The unique_ptr to Impl needs a complete type where the destructor is defined, even an empty one.
struct X11Canvas::Impl {};
std::unique_ptr<X11Canvas> X11Canvas::open(SDL_Window*) { return nullptr; }
X11Canvas::~X11Canvas() = default;
std::optional<OutputSize> X11Canvas::size() { return std::nullopt; }
void X11Canvas::fill(const OutputRect&, std::uint32_t) {}
void X11Canvas::put(const OutputRect&, const DrawStrip&) {}
void X11Canvas::flush(const OutputRect&, const VideoFrame*) {}

#endif

}  // namespace pc::sdl
