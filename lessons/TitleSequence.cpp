#include "lessons/TitleSequence.h"

#include <algorithm>
#include <array>

#include "program/LoadPicture.h"
#include "lessons/CorrectedTexts.h"
#include "toolkit/BarMenu.h"
#include "toolkit/KeyWaits.h"
#include "toolkit/ClockScreen.h"

namespace petalys {
namespace {

// The title pictures are the files without a loaded flag; reading them sets none.
constexpr int kTitlePictures = 0;

constexpr int kAnimationX = 440, kAnimationY = 0;
// One pass of the animation: frames 1, 2, 3, 4, 3, 2 (pois11, pois22, pois44, pois55).
constexpr std::array<Slot, 6> kAnimationPass = {
    Slot::Inflor, Slot::Eglant, Slot::Cerise, Slot::Formes, Slot::Cerise, Slot::Eglant,
};

constexpr double kSeriesTitleSeconds = 10;
constexpr double kSecondsPerDay = 86400.0;

static_assert(kAboutVolume.size() == 164);
static_assert(kBannerLine.size() == 75);
static_assert(kBannerLine.substr(0, 10) == "**********" && kBannerLine.substr(65) == "**********");
static_assert(kAuthorLine.size() == 65);
static_assert(kPressAKey.size() == 20);
// The corrected edition's ticker runs through the same number of steps.
static_assert(Corrected(kLessonCorrections, kAboutVolume).size() == kAboutVolume.size());

constexpr std::size_t kInfoLength = 164 + 75 + 22 + 65 + 18 + 20 + 25;
static_assert(kInfoLength == 389);

// The ticker strip: text row 20, columns 4 to 76.
constexpr int kTickerRow = 20, kTickerFirstColumn = 4, kTickerLastColumn = 76;
constexpr std::size_t kTickerWidth = kTickerLastColumn - kTickerFirstColumn + 1;
constexpr int kEnteringSteps = 75 - kTickerFirstColumn + 1;
constexpr int kScrollingSteps = static_cast<int>(kInfoLength) - 22;
static_assert(kEnteringSteps == 72 && kScrollingSteps == 367);
static_assert(kTitleTickerCycle == kEnteringSteps + kScrollingSteps);

void StartTune(Program& p) { p.pc.play("O2Xtune;", {{"tune", std::string(kTitleTune)}}); }

// Seconds from `start` to `now` on the seconds-since-midnight clock, across midnight too.
double SecondsSince(double start, double now) {
  return now >= start ? now - start : now + kSecondsPerDay - start;
}

void SeriesTitle(Program& p) {
  PutPicture(p, inBuffer(Buffer::MenuScreen), 0, 10);
  const double start = p.pc.timer();
  StartTune(p);
  p.pc.printAt(23, 1, Shown(p, kSeriesLine));
  for (;;) {
    // Looked at only between passes: a pass is always completed.
    if (p.pc.inkey()) return;
    if (SecondsSince(start, p.pc.timer()) >= kSeriesTitleSeconds) return;
    for (std::size_t i = 0; i < kAnimationPass.size(); ++i) {
      PutPicture(p, kAnimationPass[i], kAnimationX, kAnimationY, pc::PutMode::Inverted);
      if (i + 1 < kAnimationPass.size()) Pause(p);
    }
  }
}

// After each print of the ticker: true when a key has ended the title.
bool TickerStep(Program& p) {
  if (p.pc.inkey()) return true;
  if (p.pc.playQueued() == 0) StartTune(p);
  Pause(p);
  return false;
}

void VolumeTitle(Program& p) {
  p.pc.screenGraphics();
  p.pc.setTextLayout80x25();
  p.pc.cls();
  PutPicture(p, Slot::Fraise, 13, 0);
  // The ticker strip: black, framed in white one pixel outside.
  p.pc.view(23, 151, 608, 160, 0, 1);
  p.pc.viewReset();
  const std::string info = InfoText(p.edition);
  FlushKeys(p);
  StartTune(p);
  for (int step = 1;; step = step % kTitleTickerCycle + 1) {
    const TickerPrint print = TitleTickerStep(info, step);
    p.pc.printAt(kTickerRow, print.column, print.text);
    if (TickerStep(p)) {
      p.pc.cls();
      return;
    }
  }
}

}  // namespace

std::string InfoText(Edition edition) {
  const auto shown = [edition](std::string_view text) {
    return std::string(InEdition(edition, kLessonCorrections, text));
  };
  return shown(kAboutVolume) + shown(kBannerLine) + std::string(22, ' ') + shown(kAuthorLine) +
         std::string(18, ' ') + shown(kPressAKey) + std::string(25, ' ');
}

TickerPrint TitleTickerStep(std::string_view infoText, int step) {
  const int s = (step - 1) % kTitleTickerCycle + 1;
  if (s <= kEnteringSteps) {
    // Phase A: the first characters, ending at column 76.
    const int column = 76 - s;
    return {column, infoText.substr(0, static_cast<std::size_t>(kTickerLastColumn + 1 - column))};
  }
  // Phase B: 73 characters from offset k (fewer near the end; the strip's right part keeps the
  // spaces the text ends with).
  const auto k = static_cast<std::size_t>(s - kEnteringSteps);
  return {kTickerFirstColumn, infoText.substr(std::min(k, infoText.size()), kTickerWidth)};
}

void TitleSequence(Program& p) {
  p.pc.screenGraphics();
  LoadPictureGroup(p, kTitlePictures);
  SeriesTitle(p);
  VolumeTitle(p);
}

}  // namespace petalys
