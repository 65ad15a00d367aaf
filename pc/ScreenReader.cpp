#include "pc/ScreenReader.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "pc/Cp437.h"
#include "pc/Font.h"

namespace pc {
namespace {

std::uint64_t packGlyph(const Glyph& g) {
  std::uint64_t bits = 0;
  for (std::uint8_t row : g) bits = (bits << 8) | row;
  return bits;
}

// The codes in the order they are preferred when two glyphs look alike: printable ASCII first.
const std::vector<std::uint8_t>& codesByPreference() {
  static const auto order = [] {
    std::vector<std::uint8_t> codes;
    const auto add = [&](int from, int to) {
      for (int c = from; c <= to; ++c) codes.push_back(static_cast<std::uint8_t>(c));
    };
    add(32, 126);
    add(128, 254);
    add(1, 31);
    add(127, 127);
    return codes;
  }();
  return order;
}

// Each distinct glyph picture to the code that reads best for it.
const std::unordered_map<std::uint64_t, std::uint8_t>& glyphCodes() {
  static const auto table = [] {
    std::unordered_map<std::uint64_t, std::uint8_t> codes;
    for (std::uint8_t code : codesByPreference()) codes.emplace(packGlyph(glyph(code)), code);
    return codes;
  }();
  return table;
}

// A glyph's letters stand in columns 1-6, so a white bar (a filled box, or a block put back
// inverted) whose edge falls between a glyph and its spacing column 0 or 7 shows the glyph
// inverted with that column left black: the status bar starts at x = 1, under the "L" of the
// notice. The picture of each glyph that lies wholly inside such a bar, to the glyph. An edge
// further inside the cell is not read: a white band of a few columns is as often a drawing's
// stroke (a stalk, a frame's line) as a bar.
const std::unordered_map<std::uint64_t, std::uint8_t>& barEdgeCodes() {
  static const auto table = [] {
    constexpr std::uint64_t kColumn0 = 0x8080808080808080u, kColumn7 = 0x0101010101010101u;
    std::unordered_map<std::uint64_t, std::uint8_t> codes;
    for (std::uint64_t bar : {~kColumn0, ~kColumn7}) {
      for (std::uint8_t code : codesByPreference()) {
        const std::uint64_t g = packGlyph(glyph(code));
        if ((g & ~bar) == 0) codes.emplace(~g & bar, code);
      }
    }
    return codes;
  }();
  return table;
}

std::uint64_t cellBits(const GraphicsScreen& screen, int row, int column) {
  std::uint64_t bits = 0;
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) {
      bits = (bits << 1) | screen.pixel(8 * (column - 1) + i, 8 * (row - 1) + j);
    }
  }
  return bits;
}

}  // namespace

std::optional<ScreenCell> matchCell(std::uint64_t bits) {
  if (bits == 0) return ScreenCell{U' ', false};
  if (bits == ~std::uint64_t{0}) return ScreenCell{U' ', true};
  const auto& codes = glyphCodes();
  if (const auto it = codes.find(bits); it != codes.end()) return ScreenCell{kCp437ToUnicode[it->second], false};
  if (const auto it = codes.find(~bits); it != codes.end()) return ScreenCell{kCp437ToUnicode[it->second], true};
  const auto& edges = barEdgeCodes();
  if (const auto it = edges.find(bits); it != edges.end()) return ScreenCell{kCp437ToUnicode[it->second], true};
  return std::nullopt;
}

namespace {

ScreenCell readCell(const GraphicsScreen& screen, int row, int column) {
  return matchCell(cellBits(screen, row, column)).value_or(ScreenCell{U'\uFFFD', false});
}

// The brightness of a palette colour, to tell a cell's letters from its background.
int brightness(std::uint8_t colour) {
  const std::uint32_t rgb = kCgaPalette[colour & 15u];
  return static_cast<int>(((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF));
}

ScreenCell readFrameCell(const VideoFrame& frame, int row, int column) {
  const auto at = [&](int i, int j) {
    return frame.pixels[static_cast<std::size_t>(8 * (row - 1) + j) * kScreenWidth +
                        static_cast<std::size_t>(8 * (column - 1) + i)];
  };
  const std::uint8_t first = at(0, 0);
  std::uint8_t other = first;
  for (int j = 0; j < 8 && other == first; ++j) {
    for (int i = 0; i < 8 && other == first; ++i) other = at(i, j);
  }
  if (other == first) return {U' ', first != 0};
  // The lighter colour is taken for the letters first, as white on black reads best.
  const bool firstLit = brightness(first) > brightness(other);
  const std::uint8_t lit = firstLit ? first : other, dark = firstLit ? other : first;
  std::uint64_t bits = 0;
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) bits = (bits << 1) | (at(i, j) == lit ? 1u : 0u);
  }
  const std::optional<ScreenCell> match = matchCell(bits);
  if (!match) return {U'\uFFFD', false};
  return {match->character, match->inverted || dark != 0};
}

}  // namespace

ScreenCells readFrameCells(const VideoFrame& frame) {
  ScreenCells cells(kTextRows, std::vector<ScreenCell>(kTextColumns));
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
          readFrameCell(frame, row, column);
    }
  }
  return cells;
}

std::string frameText(const VideoFrame& frame) {
  std::string text;
  for (const std::vector<ScreenCell>& row : readFrameCells(frame)) {
    // A cell that reads as no character (a drawing's) is a space here.
    const auto blank = [](const ScreenCell& cell) {
      return cell.character == U' ' || cell.character == U'\uFFFD';
    };
    std::size_t end = row.size();
    while (end > 0 && blank(row[end - 1])) --end;
    for (std::size_t i = 0; i < end; ++i) appendUtf8(text, blank(row[i]) ? U' ' : row[i].character);
    text += '\n';
  }
  return text;
}

std::vector<std::string> readScreenText(const Machine& machine) {
  std::vector<std::string> lines;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= kTextColumns; ++column) {
      char32_t c;
      if (machine.mode() == ScreenMode::Graphics) {
        c = readCell(machine.graphics(), row, column).character;
      } else {
        const std::uint8_t code = machine.text().visibleCell(row, column).code;
        c = (code == 0 || code == 255) ? U' ' : kCp437ToUnicode[code];
      }
      appendUtf8(line, c);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> readScreenInverse(const Machine& machine) {
  std::vector<std::string> lines;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= kTextColumns; ++column) {
      bool inverted;
      if (machine.mode() == ScreenMode::Graphics) {
        inverted = readCell(machine.graphics(), row, column).inverted;
      } else {
        inverted = machine.text().visibleCell(row, column).background() != 0;
      }
      line += inverted ? '#' : '.';
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

IndexedImage screenImage(const Machine& machine) {
  const VideoFrame frame = machine.renderFrame();
  IndexedImage image;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.pixels.assign(frame.pixels.begin(), frame.pixels.end());
  image.palette.assign(kCgaPalette.begin(), kCgaPalette.end());
  return image;
}

}  // namespace pc
