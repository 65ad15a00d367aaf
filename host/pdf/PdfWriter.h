// A plain PDF page writer: pages of one-bit pictures, lines, boxes and text, links from text to
// a page, and an outline. It knows nothing of what the pages say; they come composed. The
// drawing is done with cairo by the module petalys-booklet.so, loaded the first time it is
// needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pc::pdf {

// Page sizes and positions are in PDF points (1/72 inch), from the page's top left corner.
inline constexpr double kA4Width = 595.28, kA4Height = 841.89;

struct Colour {
  double red = 0, green = 0, blue = 0;  // 0 to 1
  bool operator==(const Colour&) const = default;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{1, 1, 1};
// 0xRRGGBB.
constexpr Colour rgb(std::uint32_t value) {
  return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

enum class Family { Sans, Mono };

struct TextStyle {
  Family family = Family::Sans;
  double size = 10;
  bool bold = false;
  bool italic = false;
  Colour colour = kBlack;
};

// A one-bit picture stretched over the rectangle: `ink` where a bit is set, nothing (what is
// below shows) where it is clear. Drawn sharp at every size: no smoothing between pixels.
struct Bitmap {
  double x = 0, y = 0, width = 0, height = 0;
  int columns = 0, rows = 0;
  std::vector<std::uint8_t> bits;  // rows top first, (columns + 7) / 8 bytes a row, leftmost pixel in the high bit
  Colour ink = kBlack;

  bool at(int column, int row) const {
    return (bits[static_cast<std::size_t>(row) * rowBytes() + static_cast<std::size_t>(column) / 8] >>
            (7 - column % 8)) & 1;
  }
  void set(int column, int row, bool on) {
    std::uint8_t& byte = bits[static_cast<std::size_t>(row) * rowBytes() + static_cast<std::size_t>(column) / 8];
    const auto mask = static_cast<std::uint8_t>(0x80u >> (column % 8));
    byte = on ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
  }
  std::size_t rowBytes() const { return static_cast<std::size_t>(columns + 7) / 8; }
};

// A line of text from its baseline's left end; with linkToPage (counted from 1) it is a link
// to that page.
struct Text {
  double x = 0, y = 0;
  TextStyle style;
  std::string utf8;
  int linkToPage = 0;
};

struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0.5;
  Colour colour = kBlack;
};

// A rectangle, filled and/or outlined (no outline when lineWidth is 0).
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  double lineWidth = 0.5;
  Colour stroke = kBlack;
  std::optional<Colour> fill;
};

using Item = std::variant<Bitmap, Text, Line, Box>;

// Drawn in the order of its items.
struct Page {
  std::vector<Item> items;
};

// An outline entry: a title that opens a page, under an earlier entry (its index) or at the top.
struct OutlineEntry {
  std::string title;
  int page = 1;
  int parent = -1;
  bool open = false;
};

struct Document {
  std::string title;    // the document's metadata
  std::string creator;
  double width = kA4Width, height = kA4Height;
  std::vector<Page> pages;
  std::vector<OutlineEntry> outline;
};

// Writes the document. Throws std::runtime_error naming the file and the reason when it cannot.
void writePdf(const std::filesystem::path& path, const Document& document);

// The width of the text in that style, in points, as writePdf sets it.
double textWidth(const TextStyle& style, std::string_view utf8);

// The module's functions that those two call: petalys_write_pdf and petalys_pdf_text_width.
using PdfWriterFunction = void(const std::filesystem::path& path, const Document& document);
using TextWidthFunction = double(const TextStyle& style, std::string_view utf8);

}  // namespace pc::pdf
