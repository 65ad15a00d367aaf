/*
 * Turns the pixels of a captured frame into one-bit pictures for a page, in two independent ways.
 * screenAsShown keeps the colours by splitting the frame into one picture a colour, laid over a
 * background box. inkedDrawing drops the colours and sorts the white pixels into thin lines and
 * solid areas, then inks the lines themselves but only the outside edge of the areas.
 */
#include "frame/PrintedPicture.h"

#include <algorithm>
#include <array>

namespace petalys {
namespace {

// No bounds are checked: x and y must lie on the screen.
std::uint8_t at(const pc::VideoFrame& frame, int x, int y) {
  return frame.pixels[static_cast<std::size_t>(y) * pc::kScreenWidth + static_cast<std::size_t>(x)];
}

pc::pdf::Bitmap emptyBitmap(int columns, int rows) {
  pc::pdf::Bitmap b;
  b.columns = columns;
  b.rows = rows;
  b.bits.assign(b.rowBytes() * static_cast<std::size_t>(rows), 0);
  return b;
}

}  // namespace

std::vector<pc::pdf::Item> screenAsShown(const pc::VideoFrame& frame, double x, double y, double width, double height) {
  std::array<int, 16> counts{};
  for (std::uint8_t p : frame.pixels) ++counts[p & 15u];
  // On a tie the lowest colour number wins, as max_element returns the first maximum.
  const auto background = static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  // One picture a colour but the background, all filled in one pass over the frame.
  std::array<pc::pdf::Bitmap, 16> planes;
  for (std::size_t colour = 0; colour < 16; ++colour) {
    // Planes skipped here keep empty bits, which is how the last loop knows to leave them out.
    if (colour == background || counts[colour] == 0) continue;
    planes[colour] = emptyBitmap(pc::kScreenWidth, pc::kScreenHeight);
  }
  const std::size_t rowBytes = pc::kScreenWidth / 8;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::uint8_t colour = frame.pixels[i] & 15u;
    if (colour == background) continue;
    const std::size_t row = i / pc::kScreenWidth, column = i % pc::kScreenWidth;
    // The leftmost pixel is the highest bit: column 10 falls in byte 1 of its row, with mask 0x80
    // >> 2 = 0x20.
    planes[colour].bits[row * rowBytes + column / 8] |= static_cast<std::uint8_t>(0x80u >> (column % 8));
  }
  std::vector<pc::pdf::Item> items;
  // The box must come first, since the planes hold no background pixels and are painted over it.
  items.push_back(pc::pdf::Box{x, y, width, height, 0, pc::pdf::kBlack, pc::pdf::rgb(pc::kCgaPalette[background])});
  for (std::uint8_t colour = 0; colour < 16; ++colour) {
    pc::pdf::Bitmap& plane = planes[colour];
    if (plane.bits.empty()) continue;
    plane.x = x;
    plane.y = y;
    plane.width = width;
    plane.height = height;
    plane.ink = pc::pdf::rgb(pc::kCgaPalette[colour]);
    items.push_back(std::move(plane));
  }
  return items;
}

pc::pdf::Bitmap inkedDrawing(const pc::VideoFrame& frame, const PixelArea& area) {
  const int w = area.width(), h = area.height();
  // The area with a black border of one pixel, so that every pixel has its eight neighbours.
  std::vector<std::uint8_t> white(static_cast<std::size_t>(w + 2) * static_cast<std::size_t>(h + 2), 0);
  const auto cell = [&](std::vector<std::uint8_t>& v, int x, int y) -> std::uint8_t& {
    // The shift by one makes -1 and w (or h) valid coordinates, which the neighbour tests below
    // rely on.
    return v[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(w + 2) + static_cast<std::size_t>(x + 1)];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = area.x1 + x, sy = area.y1 + y;
      // Parts of the area that lie off the screen stay black.
      if (sx >= 0 && sy >= 0 && sx < pc::kScreenWidth && sy < pc::kScreenHeight) {
        cell(white, x, y) = at(frame, sx, sy) != 0;
      }
    }
  }
  // A white pixel with black on both sides across or both above and below is a thin line.
  std::vector<std::uint8_t> thin(white.size(), 0), solid(white.size(), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!cell(white, x, y)) continue;
      const bool across = !cell(white, x - 1, y) && !cell(white, x + 1, y);
      const bool upright = !cell(white, x, y - 1) && !cell(white, x, y + 1);
      (across || upright ? cell(thin, x, y) : cell(solid, x, y)) = 1;
    }
  }
  pc::pdf::Bitmap out = emptyBitmap(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A black pixel is inked only when it touches a solid one, corners included. A white square
      // of 5 by 5 with room around it gets a ring of 7 x 7 - 25 = 24 inked pixels and stays paper
      // inside. Black beside a thin line alone stays paper, so the line is not doubled.
      bool ink = cell(thin, x, y) != 0;
      if (!ink && !cell(white, x, y)) {
        for (int dy = -1; dy <= 1 && !ink; ++dy) {
          for (int dx = -1; dx <= 1 && !ink; ++dx) ink = cell(solid, x + dx, y + dy) != 0;
        }
      }
      if (ink) out.set(x, y, true);
    }
  }
  return out;
}

}  // namespace petalys
