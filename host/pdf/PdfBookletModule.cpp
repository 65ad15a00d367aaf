// The booklet's module, petalys-booklet.so: the PDF drawn with cairo.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>

#include "pc/Cp437.h"
#include "host/pdf/PdfBooklet.h"

// Declared through the header's function type, so the compiler rejects the definition at the end
// if its parameters drift from what writePdfBooklet casts the symbol to. C linkage keeps the name
// unmangled, as the lookup by string needs.
extern "C" pc::PdfBookletWriter petalys_write_pdf_booklet;

namespace pc {
namespace {

using L = BookletLayout;
constexpr const char* kTextFont = "DejaVu Sans Mono";
constexpr const char* kCaptionFont = "DejaVu Sans";
constexpr double kTextSize = 9, kTextLeading = 10.8;
// The baseline of the first text line: 80 + 371.46 + 26 = 477.46 points from the top.
constexpr double kTextTop = L::kPictureTop + L::kPictureHeight + 26;

void setColour(cairo_t* cr, std::uint8_t index) {
  const std::uint32_t rgb = kCgaPalette[index & 15u];
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// The screen as filled rectangles, exact at any size: the commonest colour fills the whole
// picture, and each other colour is one path of rectangles, a run of pixels on a row grown
// downwards while the rows below repeat it.
void drawScreen(cairo_t* cr, const VideoFrame& frame) {
  // Points per screen pixel, about 0.774 across and 1.857 down, which gives the 2.4 to 1 pixel
  // shape.
  const double sx = L::kPictureWidth / kScreenWidth, sy = L::kPictureHeight / kScreenHeight;
  std::array<int, 16> counts{};
  for (std::uint8_t p : frame.pixels) ++counts[p & 15u];
  // On a tie max_element takes the first, so the lowest colour index becomes the background.
  const auto background = static_cast<std::uint8_t>(
      std::max_element(counts.begin(), counts.end()) - counts.begin());
  setColour(cr, background);
  cairo_rectangle(cr, L::kPictureLeft, L::kPictureTop, L::kPictureWidth, L::kPictureHeight);
  cairo_fill(cr);

  const auto at = [&](int x, int y) {
    return frame.pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
  };
  for (std::uint8_t colour = 0; colour < 16; ++colour) {
    if (colour == background || counts[colour] == 0) continue;
    struct Open {
      int top;
      bool seen;
    };
    // Keyed by both ends of the run, so a rectangle grows only while a row repeats exactly the
    // same run. A run that gets wider or narrower closes the old rectangle and opens another.
    std::map<std::pair<int, int>, Open> open;  // (first x, last x) -> rectangle so far
    const auto close = [&](int x0, int x1, int top, int bottom) {
      cairo_rectangle(cr, L::kPictureLeft + x0 * sx, L::kPictureTop + top * sy, (x1 - x0 + 1) * sx,
                      (bottom - top) * sy);
    };
    // Goes one step past the last row: no run is seen there, so the rectangles still open are
    // closed at the picture's bottom edge.
    for (int y = 0; y <= kScreenHeight; ++y) {
      for (auto& [run, r] : open) r.seen = false;
      if (y < kScreenHeight) {
        for (int x = 0; x < kScreenWidth;) {
          if (at(x, y) != colour) {
            ++x;
            continue;
          }
          int end = x;
          while (end + 1 < kScreenWidth && at(end + 1, y) == colour) ++end;
          // try_emplace leaves an existing rectangle's top alone and uses y only for a new one.
          // The flag is set separately because a rectangle already open was marked unseen at the
          // start of this row.
          auto [it, added] = open.try_emplace({x, end}, Open{y, true});
          it->second.seen = true;
          x = end + 1;
        }
      }
      for (auto it = open.begin(); it != open.end();) {
        if (it->second.seen) {
          ++it;
          continue;
        }
        // y is the first row without the run, so it serves as an exclusive bottom: a run on rows 5
        // to 7 closes at y = 8 and is 3 rows high.
        close(it->first.first, it->first.second, it->second.top, y);
        it = open.erase(it);
      }
    }
    setColour(cr, colour);
    cairo_fill(cr);
  }
}

// x and y give the start of the text's baseline, not its top corner.
void showText(cairo_t* cr, const char* font, double size, bool bold, double x, double y,
              const std::string& utf8) {
  cairo_select_font_face(cr, font, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, utf8.c_str());
}

// A screen line as it is printed: cells that read as no character (drawings) are blank.
std::string printable(const std::string& line) {
  // A blank in place of an unreadable cell keeps the following characters in their columns.
  // Trailing blanks are then cut, so a line of nothing but drawings comes out empty, which
  // drawPage relies on to trim and skip lines.
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    // decodeUtf8 moves i past the character it reads; the loop has no step of its own.
    const char32_t c = decodeUtf8(line, i);
    appendUtf8(out, c == U'\uFFFD' ? U' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void drawPage(cairo_t* cr, const BookletPage& page, int number) {
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  showText(cr, kCaptionFont, 9, false, L::kPictureLeft, 44, page.section);
  cairo_set_source_rgb(cr, 0, 0, 0);
  showText(cr, kCaptionFont, 14, true, L::kPictureLeft, 66, page.caption);
  drawScreen(cr, page.screen);

  std::vector<std::string> lines;
  for (const std::string& l : page.text) lines.push_back(printable(l));
  // Empty lines are dropped at both ends only, so the text starts right below the picture. Those
  // in between are not drawn but still take their leading, which keeps the screen's spacing.
  std::size_t first = 0, last = lines.size();
  while (first < last && lines[first].empty()) ++first;
  while (last > first && lines[last - 1].empty()) --last;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = first; i < last; ++i) {
    // Line first + 1 has its baseline at 488.26. Twenty-five lines would end at 736.66, above the
    // page number at 805.89.
    const double y = kTextTop + static_cast<double>(i - first) * kTextLeading;
    if (!lines[i].empty()) showText(cr, kTextFont, kTextSize, false, L::kPictureLeft, y, lines[i]);
  }
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  showText(cr, kCaptionFont, 9, false, L::kPageWidth / 2 - 6, L::kPageHeight - 36,
           std::to_string(number));
}

// The contents: each section with its pages, linked; a long section by its first page only.
void drawContents(cairo_t* cr, const std::string& title, const std::string& subtitle,
                  const std::string& contents, const std::vector<BookletPage>& pages) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  showText(cr, kCaptionFont, 26, true, L::kPictureLeft, 90, title);
  showText(cr, kCaptionFont, 13, false, L::kPictureLeft, 116, subtitle);
  showText(cr, kCaptionFont, 16, true, L::kPictureLeft, 170, contents);
  double y = 200;
  // Prints one linked line at the shared y and moves y down for the next. Text and number sit
  // inside the same link tag, so both can be clicked.
  const auto entry = [&](const std::string& text, int pageNumber, double indent, bool bold) {
    const std::string link = "page=" + std::to_string(pageNumber);
    cairo_tag_begin(cr, CAIRO_TAG_LINK, link.c_str());
    showText(cr, kCaptionFont, bold ? 11.5 : 10.5, bold, L::kPictureLeft + indent, y, text);
    showText(cr, kCaptionFont, bold ? 11.5 : 10.5, bold, L::kPageWidth - L::kPictureLeft - 20, y,
             std::to_string(pageNumber));
    cairo_tag_end(cr, CAIRO_TAG_LINK);
    y += bold ? 17 : 14;
  };
  // Groups neighbouring pages only: a section that comes back later gets a second heading.
  for (std::size_t i = 0; i < pages.size();) {
    std::size_t end = i;
    while (end < pages.size() && pages[end].section == pages[i].section) ++end;
    y += 4;
    // The contents are page 1 and i counts from 0, hence i + 2.
    entry(pages[i].section, static_cast<int>(i) + 2, 0, true);
    if (end - i <= 14) {
      for (std::size_t k = i; k < end; ++k) entry(pages[k].caption, static_cast<int>(k) + 2, 16, false);
    } else {
      entry(pages[i].caption, static_cast<int>(i) + 2, 16, false);
      // Being over 14 pages long, the section surely has a page i + 1. With i = 0 and end = 20 its
      // pages are 2 to 21: the first has its own entry, and this one reads 3 to 21 and links to
      // page 3.
      entry(pages[i + 1].caption + "  …  " + pages[end - 1].caption + "  (pages " +
                std::to_string(i + 3) + " à " + std::to_string(end + 1) + ")",
            static_cast<int>(i) + 3, 16, false);
    }
    i = end;
  }
}

void writePdf(const std::filesystem::path& path, const std::string& title,
              const std::string& subtitle, const std::string& contents,
              const std::vector<BookletPage>& pages) {
  // cairo returns a surface even on failure, with the error kept as its status, so the status is
  // checked rather than the pointer. The surface is declared before the context and therefore
  // outlives it.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create(path.c_str(), L::kPageWidth, L::kPageHeight), cairo_surface_destroy);
  const auto check = [&](const char* what) {
    if (const cairo_status_t s = cairo_surface_status(surface.get()); s != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string(what) + " " + path.string() + ": " +
                               cairo_status_to_string(s));
    }
  };
  check("cannot write");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "petalys --booklet");
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                   cairo_destroy);
  cairo_t* cr = context.get();

  drawContents(cr, title, subtitle, contents, pages);
  cairo_pdf_surface_add_outline(surface.get(), CAIRO_PDF_OUTLINE_ROOT, contents.c_str(), "page=1",
                                CAIRO_PDF_OUTLINE_FLAG_OPEN);
  // Ends the contents page, so that the first screen lands on page 2, as the links and outline
  // say.
  cairo_show_page(cr);

  // The outline entry that the next pages go under. It is replaced whenever the section changes,
  // and the i == 0 test both sets it for the first page and keeps pages[i - 1] in range.
  int section = CAIRO_PDF_OUTLINE_ROOT;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const int number = static_cast<int>(i) + 2;
    const std::string dest = "page=" + std::to_string(number);
    if (i == 0 || pages[i].section != pages[i - 1].section) {
      section = cairo_pdf_surface_add_outline(surface.get(), CAIRO_PDF_OUTLINE_ROOT,
                                              pages[i].section.c_str(), dest.c_str(), cairo_pdf_outline_flags_t{});
    }
    cairo_pdf_surface_add_outline(surface.get(), section, pages[i].caption.c_str(), dest.c_str(), cairo_pdf_outline_flags_t{});
    drawPage(cr, pages[i], number);
    cairo_show_page(cr);
  }
  // Finishing writes out what is left of the PDF, so a late write error shows up only now. Leaving
  // this to the destructor would lose the status.
  cairo_surface_finish(surface.get());
  check("cannot finish");
}

}  // namespace

}  // namespace pc

extern "C" void petalys_write_pdf_booklet(const std::filesystem::path& path,
                                          const std::string& title, const std::string& subtitle,
                                          const std::string& contents,
                                          const std::vector<pc::BookletPage>& pages) {
  // writePdf has released its context and surface when it returns, as the reset below requires: no
  // cairo object may still be in use. If it throws, the reset is skipped and the exception goes on
  // to the caller.
  pc::writePdf(path, title, subtitle, contents, pages);
  // The fonts cairo looked up stay in its caches until the end; a booklet is written once a
  // run, so they are let go now (and a leak checker sees nothing left behind).
  cairo_debug_reset_static_data();
}
