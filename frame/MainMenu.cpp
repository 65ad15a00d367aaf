/*
 * Draws the main menu and runs its key loop, which hands control to a section on Enter. MainMenu
 * keeps the highlighted position in a local Selection and copies its entry to p.menuChoice, which
 * Dispatch reads. It never returns: only an exception leaves the loop, and RunProgram then calls
 * it afresh with the opening entry selected.
 */
#include "frame/MainMenu.h"

#include <string>

#include "frame/KeyTrapHandlers.h"
#include "program/LoadPicture.h"
#include "lessons/FleursSection.h"
#include "lessons/FormesSection.h"
#include "lessons/GeneralitesSection.h"
#include "lessons/QuitScreen.h"
#include "toolkit/BigBanner.h"
#include "toolkit/KeyWaits.h"
#include "toolkit/PrintXor.h"

namespace petalys {
namespace {

constexpr int kCoufleFlag = 10;

void DrawMainMenu(Program& p) {
  p.pc.cls();
  EnsurePicturesLoaded(p, kCoufleFlag);
  PutPicture(p, Slot::Coufle, 50, 80);
  // After an error inside a key handler, this call is what turns the other keys back on.
  ArmKeyTraps(p);
  FlushKeys(p);
  p.pc.fillBox(513, 102, 639, 164, 0);
  p.pc.box(516, 104, 636, 162, 1);
  // Thickens the frame to five pixels on the right (x 633 to 637) and two at the top.
  for (int x = 633; x <= 637; ++x) p.pc.line(x, 104, x, 162, 1);
  for (int y = 104; y <= 105; ++y) p.pc.line(516, y, 636, y, 1);
  p.pc.printAt(14, 67, InEdition(p.edition, kMainMenuCorrections, kMainMenuTitle));
  BigBanner(p, "PETALYS"_cp437);
  PrintMenuEntries(p, kMainMenu);
  for (int row = 15; row <= 22; ++row) p.pc.printAt(row, 64, "\xDD");
  p.pc.printAt(22, 64, std::string(16, '\xDF'));
  p.pc.fillBox(1, 175, 639, 183, 1);
  PrintXor(p, std::string(kNoticeText) + std::string(kMainBarKeys), 23, 1);
  SaveMenuBlock(p, kMainMenu);
}

void Dispatch(Program& p) {
  SaveScreen(p, Buffer::MenuScreen);
  // Entries 1 to 3 are reported as sections reached; 4, the way out, is not.
  if (p.menuChoice <= 3) ReachedSection(p, EntryName(kMainMenu, p.menuChoice));
  switch (p.menuChoice) {
    case 1: GeneralitesSection(p); break;
    case 2: FormesSection(p); break;
    case 3: FleursSection(p); break;
    case 4: QuitScreen(p); break;
  }
  RestoreScreen(p, Buffer::MenuScreen);
}

}  // namespace

void MainMenu(Program& p) {
  DrawMainMenu(p);
  Selection selection = kMainMenu.opening();
  p.menuChoice = selection.entry();
  PrintMenuEntry(p, kMainMenu, selection.position);
  for (;;) {
    const std::uint8_t key = ReadMenuKey(p);
    MoveSelection(selection.position, selection.first, selection.count, key);
    // menuChoice still names the entry being left here, while selection has already moved, so this
    // must come before the assignment below.
    if (key != kKeyEnter) RemoveHighlight(p, kMainMenu);
    p.menuChoice = selection.entry();
    PrintMenuEntry(p, kMainMenu, selection.position);
    if (key == kKeyEnter) Dispatch(p);
  }
}

}  // namespace petalys
