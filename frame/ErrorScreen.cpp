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

std::string errorReason(const Program& p, const std::exception& error) {
  std::string what = error.what();
  const std::string prefix = p.currentPictureFile + ": ";
  if (!p.currentPictureFile.empty() && what.starts_with(prefix)) what.erase(0, prefix.size());
  return what;
}

std::string describeShownError(const ShownError& error) {
  std::string line = error.file.empty() ? std::string() : error.file + ": ";
  line += "Erreur Dos N° " + std::to_string(error.number);
  if (!error.reason.empty()) line += " (" + error.reason + ")";
  return line;
}

void ErrorScreen(Program& p, int errorNumber, const std::string& reason) {
  p.errorsShown.push_back({errorNumber, p.currentPictureFile, reason});
  if (p.onErrorShown) p.onErrorShown(p.errorsShown.back());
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
