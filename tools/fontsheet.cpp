// fontsheet: draws all 256 glyphs of the font on one PNG sheet, to look the font over.
//
//   fontsheet out.png
//
// A 16 x 16 grid, code 0x00 at the top left and 0xFF at the bottom right, row by row. Each cell
// shows its code in hex (written with the font itself, doubled) above the glyph enlarged six
// times; the glyph's 8 x 8 cell is tinted so that pixels reaching the cell edge can be seen.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "pc/Font.h"
#include "host/Png.h"

namespace {

enum Colour : std::uint8_t { kPaper, kInk, kGrid, kCell, kLabel };

constexpr int kGlyphScale = 6;
constexpr int kLabelScale = 2;
constexpr int kPad = 4;
constexpr int kCellWidth = 8 * kGlyphScale + 2 * kPad;
constexpr int kLabelHeight = 8 * kLabelScale;
constexpr int kCellHeight = kPad + kLabelHeight + 2 + 8 * kGlyphScale + kPad;

void fill(pc::IndexedImage& image, int x, int y, int w, int h, std::uint8_t colour) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) image.pixels[static_cast<std::size_t>(j) * image.width + i] = colour;
  }
}

// Draws a glyph with each pixel as a scale x scale square; clear pixels take `clear` unless
// it is negative (left as they are).
void drawGlyph(pc::IndexedImage& image, std::uint8_t code, int x, int y, int scale, std::uint8_t ink,
               int clear) {
  const pc::Glyph& g = pc::glyph(code);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool set = (g[static_cast<std::size_t>(row)] >> (7 - column)) & 1;
      if (set) {
        fill(image, x + column * scale, y + row * scale, scale, scale, ink);
      } else if (clear >= 0) {
        fill(image, x + column * scale, y + row * scale, scale, scale, static_cast<std::uint8_t>(clear));
      }
    }
  }
}

pc::IndexedImage drawSheet() {
  pc::IndexedImage image;
  image.width = 16 * kCellWidth + 17;
  image.height = 16 * kCellHeight + 17;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, kPaper);
  image.palette = {0xFFFFFF, 0x000000, 0x9A9AA8, 0xDCDCE8, 0x2040A0};

  for (int k = 0; k <= 16; ++k) {
    fill(image, k * (kCellWidth + 1), 0, 1, image.height, kGrid);
    fill(image, 0, k * (kCellHeight + 1), image.width, 1, kGrid);
  }
  const char* digits = "0123456789ABCDEF";
  for (int code = 0; code < 256; ++code) {
    const int x = 1 + (code % 16) * (kCellWidth + 1);
    const int y = 1 + (code / 16) * (kCellHeight + 1);
    const int labelX = x + (kCellWidth - 2 * 8 * kLabelScale) / 2;
    drawGlyph(image, static_cast<std::uint8_t>(digits[code >> 4]), labelX, y + kPad, kLabelScale, kLabel, -1);
    drawGlyph(image, static_cast<std::uint8_t>(digits[code & 15]), labelX + 8 * kLabelScale, y + kPad,
              kLabelScale, kLabel, -1);
    drawGlyph(image, static_cast<std::uint8_t>(code), x + kPad, y + kPad + kLabelHeight + 2, kGlyphScale, kInk,
              kCell);
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fontsheet out.png\n");
    return 2;
  }
  try {
    pc::writePng(argv[1], drawSheet());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fontsheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
