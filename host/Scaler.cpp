/*
 * Fits the screen into a 4:3 rectangle and resamples it there with integer arithmetic. configure
 * must come first: it places the picture and works out, for each output column and row, which
 * screen pixels are covered. draw looks these up and blends at most two by two screen pixels for
 * an output pixel. outputArea maps the other way, from a screen rectangle to the output pixels to
 * redraw. Until configure is given a usable size the picture is empty and draw does nothing.
 */
#include "host/Scaler.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pc {
namespace {

// Blends each 8-bit channel, with share/256 of b and the rest of a; adding 128 rounds to nearest.
// Channels 0 and 255 with share 64 give (16320 + 128) >> 8 = 64.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int share) {
  if (a == b || share == 0) return a;
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    const int c = (ca * (256 - share) + cb * share + 128) >> 8;
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

std::uint32_t pack(std::uint32_t rgb, const PixelLayout& layout) {
  return (((rgb >> 16) & 0xFF) << layout.redShift) | (((rgb >> 8) & 0xFF) << layout.greenShift) |
         ((rgb & 0xFF) << layout.blueShift) | layout.opaque;
}

}  // namespace

OutputRect fitFourThree(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  OutputRect r;
  // Compares the shapes by cross-multiplying, without fractions. For 1920 x 1080, 5760 >= 4320, so
  // the height limits: h is 1080 and w is 4321 / 3 = 1440.
  if (static_cast<long>(outputWidth) * 3 >= static_cast<long>(outputHeight) * 4) {
    r.h = outputHeight;
    r.w = std::min(outputWidth, (outputHeight * 4 + 1) / 3);
  } else {
    r.w = outputWidth;
    r.h = std::min(outputHeight, (outputWidth * 3 + 2) / 4);
  }
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

OutputSize comfortableWindowSize(int usableWidth, int usableHeight) {
  // Keep a tenth of the height for the title bar and some desktop around the window.
  const int roomW = usableWidth * 19 / 20;
  const int roomH = usableHeight * 9 / 10;
  // The width is cut to a multiple of 4 so that w / 4 * 3 is exactly 4:3. A usable 1920 x 1080
  // leaves room for 1824 x 972 and gives 1296 x 972.
  int w = fitFourThree(roomW, roomH).w / 4 * 4;
  // A small screen gives up the margins: 800 x 500 would give a width of 600 with them, but its
  // whole area allows 664, so the window gets 640.
  if (w < 640) w = std::min(640, fitFourThree(usableWidth, usableHeight).w / 4 * 4);
  if (w <= 0) return {640, 480};
  return {w, w / 4 * 3};
}

std::vector<Scaler::Tap> Scaler::taps(int outputLength, int screenLength) {
  std::vector<Tap> out(static_cast<std::size_t>(std::max(outputLength, 0)));
  const long n = outputLength;
  const long m = screenLength;
  for (long i = 0; i < n; ++i) {
    Tap& t = out[static_cast<std::size_t>(i)];
    // When enlarging, an output pixel is no wider than a screen pixel, so it touches at most two.
    // With n = 960 and m = 640, output pixel 1 spans 640 to 1280, crosses the edge at 960 and gets
    // first 0, next 128, an even blend. The last output pixel ends exactly on the screen's edge,
    // so its next is 0 and draw does not read past the screen.
    if (n >= m) {
      // Output pixel i spans screen positions [i*m, (i+1)*m) in units of 1/n screen pixel.
      const long start = i * m;
      const long end = start + m;
      t.first = static_cast<int>(start / n);
      const long edge = (t.first + 1) * n;
      t.next = end > edge ? static_cast<int>(((end - edge) * 256 + m / 2) / m) : 0;
    } else {
      // Smaller than the screen: the pixel under the output pixel's centre.
      t.first = static_cast<int>(((2 * i + 1) * m) / (2 * n));
    }
  }
  return out;
}

void Scaler::configure(int outputWidth, int outputHeight) {
  picture_ = fitFourThree(outputWidth, outputHeight);
  columns_ = taps(picture_.w, kScreenWidth);
  rows_ = taps(picture_.h, kScreenHeight);
}

OutputRect Scaler::outputArea(int x0, int y0, int x1, int y1) const {
  if (picture_.empty()) return {};
  // Each start is clamped before its end, which cannot then fall below it: a reversed range
  // shrinks to one pixel.
  x0 = std::clamp(x0, 0, kScreenWidth - 1);
  x1 = std::clamp(x1, x0, kScreenWidth - 1);
  y0 = std::clamp(y0, 0, kScreenHeight - 1);
  y1 = std::clamp(y1, y0, kScreenHeight - 1);
  // from rounds down and to rounds up, so partly covered output pixels count. At 960 for 640,
  // screen pixel 1 touches output pixels 1 to 2; the margin below widens that to 0 to 3.
  const auto from = [](int p, int n, int m) {
    return static_cast<int>(static_cast<long>(p) * n / m);
  };
  const auto to = [](int p, int n, int m) {
    return static_cast<int>((static_cast<long>(p + 1) * n + m - 1) / m) - 1;
  };
  const int left = std::max(0, from(x0, picture_.w, kScreenWidth) - 1);
  const int right = std::min(picture_.w - 1, to(x1, picture_.w, kScreenWidth) + 1);
  const int top = std::max(0, from(y0, picture_.h, kScreenHeight) - 1);
  const int bottom = std::min(picture_.h - 1, to(y1, picture_.h, kScreenHeight) + 1);
  return {picture_.x + left, picture_.y + top, right - left + 1, bottom - top + 1};
}

void Scaler::draw(const VideoFrame& frame, const OutputRect& area, std::uint32_t* output, int pitch,
                  const PixelLayout& layout, int originX, int originY) const {
  const int x0 = std::max(area.x, picture_.x);
  const int y0 = std::max(area.y, picture_.y);
  const int x1 = std::min(area.x + area.w, picture_.x + picture_.w);
  const int y1 = std::min(area.y + area.h, picture_.y + picture_.h);
  if (x0 >= x1 || y0 >= y1) return;

  // Unblended pixels take these ready-made values. Blends are mixed as plain RGB and packed
  // afterwards, because mix handles just the three low bytes.
  std::array<std::uint32_t, 16> packed{};
  for (std::size_t i = 0; i < packed.size(); ++i) packed[i] = pack(kCgaPalette[i], layout);
  const auto colour = [&](int sx, int sy) {
    return frame
               .pixels[static_cast<std::size_t>(sy) * kScreenWidth + static_cast<std::size_t>(sx)] &
           15;
  };

  const Tap* previous = nullptr;
  for (int y = y0; y < y1; ++y) {
    // out[x] for output column x: the row's first pixel in `output` is column originX.
    std::uint32_t* row0 = output + static_cast<std::ptrdiff_t>(y - originY) * pitch;
    const auto out = [row0, originX](int x) -> std::uint32_t& { return row0[x - originX]; };
    const Tap& row = rows_[static_cast<std::size_t>(y - picture_.y)];
    // Rows inside the same screen row are alike: copy the one above.
    if (previous && row.next == 0 && previous->next == 0 && row.first == previous->first) {
      std::memcpy(&out(x0), &out(x0) - pitch,
                  static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
      continue;
    }
    previous = &row;
    for (int x = x0; x < x1; ++x) {
      const Tap& column = columns_[static_cast<std::size_t>(x - picture_.x)];
      const int a = colour(column.first, row.first);
      if (column.next == 0 && row.next == 0) {
        out(x) = packed[static_cast<std::size_t>(a)];
        continue;
      }
      // A neighbour is read only when its share is not zero, which keeps the last column and row
      // within the screen.
      const int b = column.next ? colour(column.first + 1, row.first) : a;
      const int c = row.next ? colour(column.first, row.first + 1) : a;
      const int d = column.next && row.next ? colour(column.first + 1, row.first + 1) : c;
      if (a == b && a == c && a == d) {
        out(x) = packed[static_cast<std::size_t>(a)];
        continue;
      }
      const auto rgb = [](int i) { return kCgaPalette[static_cast<std::size_t>(i)]; };
      const std::uint32_t top = mix(rgb(a), rgb(b), column.next);
      const std::uint32_t bottom = mix(rgb(c), rgb(d), column.next);
      out(x) = pack(mix(top, bottom, row.next), layout);
    }
  }
}

}  // namespace pc
