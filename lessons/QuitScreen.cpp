#include "lessons/QuitScreen.h"

#include <string>
#include <string_view>

#include "lessons/CorrectedTexts.h"

namespace petalys {
namespace {

constexpr int kBlack = 0, kLightGrey = 7, kRed = 4, kBrightWhite = 15;

// The upper-case form of a typed character; an extended key (NUL and a scan code) is no answer.
char Answer(const pc::Key& key) {
  if (key.isExtended()) return 0;
  const char c = static_cast<char>(key.ascii);
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void QuitScreen(Program& p) {
  p.pc.screenText();
  p.pc.cls();
  p.pc.color(kBrightWhite, kRed);
  const std::string band(80, ' ');
  for (int row = 11; row <= 13; ++row) p.pc.printAt(row, 1, band);
  p.pc.printAt(12, 18, Shown(p, kQuestion));
  for (;;) {
    const auto key = p.pc.inkey();
    if (!key) continue;
    const char answer = Answer(*key);
    if (answer == 'N') {
      p.pc.screenGraphics();
      return;
    }
    if (answer == 'O') {
      p.pc.color(kLightGrey, kBlack, kBlack);
      p.pc.cls();
      p.pc.endProgram(0);
    }
  }
}

}  // namespace petalys
