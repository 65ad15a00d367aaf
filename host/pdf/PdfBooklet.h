// A printable booklet of screens: a PDF of A4 pages, each with a screen drawn sharp at 4:3,
// its caption and its text below as real, searchable text, after a contents page; the PDF's
// outline lists the sections and their pages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pc/Backend.h"

namespace pc {

struct BookletPage {
  std::string section;            // the outline and contents group the pages by it
  std::string caption;
  VideoFrame screen;
  std::vector<std::string> text;  // the screen's lines (UTF-8)
};

// Where a page puts the screen, in PDF points from the page's top left corner (A4 is
// 595.28 x 841.89 points).
struct BookletLayout {
  static constexpr double kPageWidth = 595.28, kPageHeight = 841.89;
  static constexpr double kPictureLeft = 50, kPictureTop = 80;
  static constexpr double kPictureWidth = kPageWidth - 2 * kPictureLeft;
  static constexpr double kPictureHeight = kPictureWidth * 3 / 4;
};

// Writes the booklet (the contents page first, under the heading `contents`). Throws
// std::runtime_error when it cannot. The drawing is done with cairo by the module
// petalys-booklet.so, loaded only now.
void writePdfBooklet(const std::filesystem::path& path, const std::string& title,
                     const std::string& subtitle, const std::string& contents,
                     const std::vector<BookletPage>& pages);

// The module's function that writePdfBooklet calls, petalys_write_pdf_booklet.
using PdfBookletWriter = void(const std::filesystem::path& path, const std::string& title,
                              const std::string& subtitle, const std::string& contents,
                              const std::vector<BookletPage>& pages);

}  // namespace pc
