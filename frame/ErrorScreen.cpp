#include "frame/ErrorScreen.h"

#include <string>

#include "pc/Cp437.h"
#include "pc/RuntimeError.h"
#include "toolkit/KeyWaits.h"

namespace petalys {
namespace {

// A number as the PC prints it: a space in place of the sign, the digits, a trailing space.
// Appended in place: GCC 12 at -O3 warns (-Wrestrict) about prepending to a temporary string.
std::string printForm(int n) {
  std::string text(1, n < 0 ? '-' : ' ');
  text.append(std::to_string(n < 0 ? -n : n)).append(" ");
  return text;
}

}  // namespace

void ErrorScreen(Program& p, const pc::RuntimeError& error) {
  const int errorNumber = error.number();
  p.errorsShown.push_back({errorNumber, p.currentPictureFile, error.what()});
  p.pc.screenText();
  p.pc.cls();
  FlushKeys(p);
  p.pc.color(15, 4);
  const std::string blank(80, ' ');
  for (int row : {11, 13, 14}) p.pc.printAt(row, 1, blank);
  const std::string side(32, ' ');
  if (errorNumber == pc::kFileNotFound) {
    p.pc.printAt(12, 1, side + std::string("Fichier absent :"_cp437) + side);
    p.pc.printAt(13, 33, p.currentPictureFile);
  } else {
    p.pc.printAt(12, 1, side + std::string("Erreur    Dos  :"_cp437) + side);
    p.pc.printAt(13, 35, std::string("N° "_cp437) + printForm(errorNumber));
  }
  p.pc.waitForKey();
  p.pc.screenGraphics();
  p.pc.cls();
}

}  // namespace petalys
