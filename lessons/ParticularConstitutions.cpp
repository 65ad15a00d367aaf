#include "lessons/ParticularConstitutions.h"

#include "program/LoadPicture.h"
#include "lessons/CorrectedTexts.h"
#include "lessons/PlantPages.h"
#include "toolkit/PrintXor.h"
#include "toolkit/KeyWaits.h"

namespace petalys {
namespace {

// The two left panels: the flower black on a white plate above, white on black below.
void DrawLeftPanels(Program& p) {
  p.pc.cls();
  p.pc.fillBox(0, 0, 340, 100, 1);
  PutPicture(p, Slot::Coufle, 50, 10, pc::PutMode::Inverted);
  p.pc.box(0, 101, 340, 195, 1);
  PutPicture(p, Slot::Coufle, 50, 102);
}

// The white plate on the right, the menu block from its buffer, the highlight and the bar.
void DrawRightSide(Program& p, const Selection& selection) {
  p.pc.fillBox(340, 102, 639, 195, 1);
  PutPicture(p, Slot::Coufle, 390, 101, pc::PutMode::Inverted);
  RemoveHighlight(p, kConstitutionsMenu);
  PrintMenuEntry(p, kConstitutionsMenu, selection.position);
  StatusLine(p);
}

void OpenPlantPage(Program& p, int entry) {
  p.pc.cls();
  p.pc.box(0, 0, 632, 195, 1);
  for (int x = 633; x <= 639; ++x) p.pc.line(x, 4, x, 198, 1);
  for (int y = 196; y <= 199; ++y) p.pc.line(8, y, 639, y, 1);
  kPlantPageRoutines[static_cast<std::size_t>(entry - 1)](p);
  WaitKey(p);
  FlushKeys(p);
}

}  // namespace

void ParticularConstitutions(Program& p) {
  DrawLeftPanels(p);
  Selection selection = kConstitutionsMenu.opening();
  PrintMenuEntries(p, kConstitutionsMenu);
  p.pc.printAt(3, 52, Shown(p, kConstitutionsTitle));
  p.pc.printAt(4, 52, Shown(p, kConstitutionsSubtitle));
  p.pc.box(394, 7, 518, 115, 1);
  // Saved in normal video before the plate on the right is painted under its lower part.
  p.pc.getImage(kConstitutionsMenu.x1, kConstitutionsMenu.y1, kConstitutionsMenu.x2, kConstitutionsMenu.y2,
                p.store.buffer(kConstitutionsMenu.blockBuffer));
  DrawRightSide(p, selection);
  for (;;) {
    const std::uint8_t key = ReadMenuKey(p);
    // This menu takes its current entry before the move.
    const int entry = selection.entry();
    if (key == kKeyEsc) return;
    if (key == kKeyEnter) {
      if (entry == 5) return;
      ReachedPage(p, EntryName(kConstitutionsMenu, entry));
      OpenPlantPage(p, entry);
      DrawLeftPanels(p);
      DrawRightSide(p, selection);
      continue;
    }
    RemoveHighlight(p, kConstitutionsMenu);
    MoveSelection(selection.position, selection.first, selection.count, key);
    PrintMenuEntry(p, kConstitutionsMenu, selection.position);
  }
}

}  // namespace petalys
