/*
 * Draws a framed page of texts on a hidden text page, puts it on view in one switch, then scrolls
 * a help line beneath it until a key arrives. ContentsScreen runs that sequence and returns only
 * when HelpTicker does. The ticker slides a fixed window along one string, so text length, window
 * width and step count depend on each other.
 */
#include "lessons/ContentsScreen.h"

#include <array>
#include <string_view>

#include "lessons/CorrectedTexts.h"
#include "toolkit/BarMenu.h"
#include "toolkit/KeyWaits.h"
#include "toolkit/ClockScreen.h"

namespace petalys {
namespace {

constexpr int kBlack = 0, kBlue = 1, kRed = 4, kBrightWhite = 15;

static_assert(kTickerInstructions.size() == 117);
static_assert(kTickerEsc.size() == 79);
// The corrected edition's ticker runs through the same steps.
static_assert(Corrected(kLessonCorrections, kTickerInstructions).size() == kTickerInstructions.size() &&
              Corrected(kLessonCorrections, kTickerEsc).size() == kTickerEsc.size());

// The ticker window: row 22, columns 4 to 76.
constexpr int kTickerRow = 22, kTickerColumn = 4;
constexpr std::size_t kTickerWidth = 73;
// The last step leaves 272 - 250 = 22 characters, the trailing spaces of kTickerEsc, so the window
// is blank when the pass restarts. A text shorter than the step count would make substr throw
// std::out_of_range.
constexpr int kTickerSteps = 250;

// Single box-drawing characters of code page 437.
constexpr char kDouble = '\xCD';       // ═
constexpr char kUpright = '\xBA';      // ║
constexpr char kTopLeft = '\xC9';      // ╔
constexpr char kTopRight = '\xBB';     // ╗
constexpr char kBottomLeft = '\xC8';   // ╚
constexpr char kBottomRight = '\xBC';  // ╝

std::string FrameRow(std::string_view before, char left, std::size_t width, char fill, char right,
                     std::string_view after) {
  return std::string(before) + left + std::string(width, fill) + right + std::string(after);
}

void DrawContentsPanel(Program& p) {
  p.pc.color(kBrightWhite, kBlue);
  const std::string blank(77, ' ');
  p.pc.printAt(1, 2, blank);
  p.pc.printAt(2, 2, FrameRow("  ", kTopLeft, 71, kDouble, kTopRight, "  "));
  // These 75 characters fill columns 2 to 76; rightSide then overwrites column 76, in line with
  // the corners at 2 + 2 + 1 + 71 = 76.
  const std::string side = std::string(2, ' ').append(1, kUpright).append(72, ' ');
  const std::string rightSide = std::string(1, kUpright) + "  ";
  for (int row = 3; row <= 18; ++row) {
    p.pc.printAt(row, 2, side);
    p.pc.printAt(row, 76, rightSide);
  }
  p.pc.printAt(19, 2, FrameRow("  ", kBottomLeft, 71, kDouble, kBottomRight, "  "));
  p.pc.printAt(20, 2, blank);
  // Printed after the frame, because the title on row 2 replaces part of the top border.
  for (const PlacedText& t : kContents) p.pc.printAt(t.row, t.column, Shown(p, t.text));
}

}  // namespace

std::string HelpTickerText(Edition edition) {
  // The first instruction character has index 76, so it enters at the window's right edge on step
  // 4 (4 + 72).
  return std::string(76, ' ') + std::string(InEdition(edition, kLessonCorrections, kTickerInstructions)) +
         std::string(InEdition(edition, kLessonCorrections, kTickerEsc));
}

void HelpTicker(Program& p) {
  const std::string text = HelpTickerText(p.edition);
  FlushKeys(p);
  p.pc.color(kBlack, kRed);
  p.pc.printAt(21, 2, FrameRow(" ", kTopLeft, 73, kDouble, kTopRight, " "));
  p.pc.printAt(22, 2, std::string(1, ' ').append(1, kUpright).append(73, ' '));
  p.pc.printAt(22, 77, std::string(1, kUpright) + " ");
  p.pc.printAt(23, 2, FrameRow(" ", kBottomLeft, 73, kDouble, kBottomRight, " "));
  p.pc.color(kBrightWhite, kRed, kBlack);
  for (;;) {
    for (int j = 1; j <= kTickerSteps; ++j) {
      // Near the end of a pass fewer than 73 characters remain; the window's last cells keep
      // the spaces written before.
      const std::string_view window = std::string_view(text).substr(static_cast<std::size_t>(j), kTickerWidth);
      p.pc.printAt(kTickerRow, kTickerColumn, window);
      if (p.pc.inkey()) return;
      Pause(p);
    }
  }
}

void ContentsScreen(Program& p) {
  // Page 0 is blanked first because it stays on view while page 1 is drawn.
  p.pc.screenText(0, 0);
  p.pc.color(kBlack, kBlack, kBlack);
  p.pc.cls();
  p.pc.showCursor(false);
  p.pc.screenText(1, 0);  // composed out of sight
  DrawContentsPanel(p);
  p.pc.screenText(1, 1);  // shown at once, finished
  HelpTicker(p);
}

}  // namespace petalys
