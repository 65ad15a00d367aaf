/*
 * Lays out a booklet with one page for each captured screen, behind a page of contents.
 * composeScreenBooklet numbers the pages, builds the outline and calls screenPage for each screen,
 * while contentsPage works out the same numbers for its links. Both rely on one rule: the contents
 * are page 1, so the screen at index i is on page i + 2. Both also start a new section wherever
 * the section name changes, so the screens of a section must stand next to each other in the list.
 */
#include "frame/ScreenBooklet.h"

#include "frame/PrintedPicture.h"
#include "pc/Cp437.h"
#include "reading/BookletWords.h"

namespace petalys {
namespace {

using L = ScreenBookletLayout;
using pc::pdf::Family;
using pc::pdf::Text;
using pc::pdf::TextStyle;

constexpr pc::pdf::Colour kGrey{0.35, 0.35, 0.35};
constexpr TextStyle kScreenText{Family::Mono, 9};
constexpr double kTextLeading = 10.8;
constexpr double kTextTop = L::kPictureTop + L::kPictureHeight + 26;

TextStyle caption(double size, bool bold, pc::pdf::Colour colour = pc::pdf::kBlack) {
  return {Family::Sans, size, bold, false, colour};
}

// A screen line as it is printed: cells that read as no character (drawings) are blank.
std::string printable(const std::string& line) {
  std::string out;
  // The loop has no step of its own: decodeUtf8 moves i past the character it reads.
  for (std::size_t i = 0; i < line.size();) {
    // One blank stands for each unreadable cell, so the rest of the line keeps its column in the
    // fixed-width type.
    const char32_t c = pc::decodeUtf8(line, i);
    pc::appendUtf8(out, c == U'\uFFFD' ? U' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

pc::pdf::Page screenPage(const CapturedScreen& s, int number) {
  pc::pdf::Page page;
  page.items.push_back(Text{L::kPictureLeft, 44, caption(9, false, kGrey), s.screen->section});
  page.items.push_back(Text{L::kPictureLeft, 66, caption(14, true), s.screen->caption});
  for (pc::pdf::Item& item : screenAsShown(s.frame, L::kPictureLeft, L::kPictureTop, L::kPictureWidth, L::kPictureHeight)) {
    page.items.push_back(std::move(item));
  }
  std::vector<std::string> lines;
  for (const std::string& l : s.text) lines.push_back(printable(l));
  std::size_t first = 0, last = lines.size();
  while (first < last && lines[first].empty()) ++first;
  while (last > first && lines[last - 1].empty()) --last;
  for (std::size_t i = first; i < last; ++i) {
    const double y = kTextTop + static_cast<double>(i - first) * kTextLeading;
    if (!lines[i].empty()) page.items.push_back(Text{L::kPictureLeft, y, kScreenText, lines[i]});
  }
  page.items.push_back(
      Text{pc::pdf::kA4Width / 2 - 6, pc::pdf::kA4Height - 36, caption(9, false, kGrey), std::to_string(number)});
  return page;
}

// The contents: each section with its pages, linked; a long section by its first page only.
pc::pdf::Page contentsPage(const std::vector<const CapturedScreen*>& screens) {
  pc::pdf::Page page;
  page.items.push_back(Text{L::kPictureLeft, 90, caption(26, true), words::kTitle});
  page.items.push_back(Text{L::kPictureLeft, 116, caption(13, false), words::kSubtitle});
  page.items.push_back(Text{L::kPictureLeft, 170, caption(16, true), words::kContents});
  double y = 200;
  // Writes one line, text on the left and page number on the right, both linked to the page, and
  // moves y down for the next. Nothing here starts a second page when y runs past the bottom.
  const auto entry = [&](const std::string& text, int pageNumber, double indent, bool bold) {
    const TextStyle style = caption(bold ? 11.5 : 10.5, bold);
    page.items.push_back(Text{L::kPictureLeft + indent, y, style, text, pageNumber});
    page.items.push_back(
        Text{pc::pdf::kA4Width - L::kPictureLeft - 20, y, style, std::to_string(pageNumber), pageNumber});
    y += bold ? 17 : 14;
  };
  const auto section = [&](std::size_t i) -> const std::string& { return screens[i]->screen->section; };
  const auto captionOf = [&](std::size_t i) -> const std::string& { return screens[i]->screen->caption; };
  // Each turn takes one run of screens with the same section, from i up to but not including end.
  for (std::size_t i = 0; i < screens.size();) {
    std::size_t end = i;
    while (end < screens.size() && section(end) == section(i)) ++end;
    y += 4;
    entry(section(i), static_cast<int>(i) + 2, 0, true);
    // Up to 14 screens are listed one by one. A longer run gets two lines, its first screen and a
    // range for the rest: with i = 0 and end = 15, the first is on page 2 and the range covers
    // pages 3 to 16. The run has at least 15 screens there, so i + 1 is always inside it.
    if (end - i <= 14) {
      for (std::size_t k = i; k < end; ++k) entry(captionOf(k), static_cast<int>(k) + 2, 16, false);
    } else {
      entry(captionOf(i), static_cast<int>(i) + 2, 16, false);
      entry(captionOf(i + 1) + words::kEllipsis + captionOf(end - 1) + "  " +
                words::pageRange(static_cast<int>(i) + 3, static_cast<int>(end) + 1),
            static_cast<int>(i) + 3, 16, false);
    }
    i = end;
  }
  return page;
}

}  // namespace

// The pointers must not be null; an empty list gives a document with the contents page alone.
pc::pdf::Document composeScreenBooklet(const std::vector<const CapturedScreen*>& screens) {
  pc::pdf::Document doc;
  doc.title = words::kTitle;
  doc.creator = "petalys --booklet-screens";
  doc.pages.push_back(contentsPage(screens));
  doc.outline.push_back({words::kContents, 1, -1, true});
  int section = -1;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const int number = static_cast<int>(i) + 2;
    // The test for i == 0 comes first, so that no screen before the first is read.
    if (i == 0 || screens[i]->screen->section != screens[i - 1]->screen->section) {
      // The size before the push is the index the section's entry will get, and its captions name
      // it as their parent. With the contents at 0, a first section of two screens is entry 1, its
      // captions are 2 and 3, and the next section is 4.
      section = static_cast<int>(doc.outline.size());
      doc.outline.push_back({screens[i]->screen->section, number});
    }
    doc.outline.push_back({screens[i]->screen->caption, number, section});
    doc.pages.push_back(screenPage(*screens[i], number));
  }
  return doc;
}

}  // namespace petalys
