#include "lessons/ConstitutionScreen.h"

#include <string>

#include "program/LoadPicture.h"
#include "lessons/CorrectedTexts.h"
#include "lessons/FlowerPartCards.h"
#include "lessons/PointerLines.h"
#include "pc/RuntimeError.h"
#include "toolkit/PrintXor.h"
#include "toolkit/KeyWaits.h"
#include "toolkit/ScrollWipe.h"
#include "toolkit/ShadowBox.h"

namespace petalys {
namespace {

// Puts the composed drawing back: it wipes every pointer and brings the flower back.
void PutDrawing(Program& p) { PutPicture(p, Slot::Coupe, kDrawingX1, kDrawingY1); }

void SavePanel(Program& p) {
  ShadowBox(p, 1, 1, 37, 17);
  p.pc.getImage(0, 0, kPanelX2, kPanelY2, p.store.buffer(Buffer::Panel));
}

void DrawFlower(Program& p) {
  if (p.store.loadedFlag(kFlowerPicturesFlag) != 1) {
    LoadPictureGroup(p, kFlowerPicturesFlag);
    SavePanel(p);
    PutPicture(p, Slot::Coupe, kConstitutionPictureX, kConstitutionPictureY);
    // From now on the slot holds the framed flower instead of the file's picture.
    SavePicture(p, Slot::Coupe, kDrawingX1, kDrawingY1, kDrawingX2, kDrawingY2);
    p.store.loadedFlag(kFlowerPicturesFlag) = 1;
  } else {
    SavePanel(p);
    PutDrawing(p);
  }
}

// Enter on entry 1 to 6: the card for one key, then the screen as it was.
void ShowCard(Program& p, int entry) {
  // The petal and peduncle cards keep the flower with its pointer.
  if (entry != 1 && entry != 6) PutDrawing(p);
  const auto cardArea = p.store.buffer(Buffer::CardArea);
  p.pc.getImage(kCardAreaX1, kCardAreaY1, kCardAreaX2, kCardAreaY2, cardArea);
  ShadowBox(p, 16, 45, 32, 4);
  kFlowerPartCards[static_cast<std::size_t>(entry - 1)](p);
  WaitKey(p);
  FlushKeys(p);
  p.pc.putImage(kCardAreaX1, kCardAreaY1, cardArea, pc::PutMode::Stored);
  PutDrawing(p);
  PartPointer(p, entry);
}

}  // namespace

void PartPointer(Program& p, int entry) {
  if (entry < 1 || entry > static_cast<int>(kPartPointers.size())) {
    throw pc::RuntimeError(pc::kIllegalFunctionCall, "no pointer for entry " + std::to_string(entry));
  }
  if (entry == 7) {
    p.pc.putImage(0, 0, p.store.buffer(Buffer::Panel), pc::PutMode::Stored);
    return;
  }
  for (const Segment& s : kPartPointers[static_cast<std::size_t>(entry - 1)]) {
    p.pc.line(s.x1, s.y1, s.x2, s.y2, s.colour);
  }
}

void ConstitutionScreen(Program& p) {
  ScrollWipe(p);
  DrawFlower(p);
  for (std::size_t i = 0; i < kConstitutionHint.size(); ++i) {
    p.pc.printAt(kConstitutionHintRow + static_cast<int>(i), kConstitutionHintColumn, Shown(p, kConstitutionHint[i]));
  }
  Selection selection = kFlowerPartMenu.opening();
  PrintMenuEntries(p, kFlowerPartMenu);
  p.pc.printAt(3, 52, Shown(p, kConstitutionTitle));
  p.pc.printAt(4, 52, Shown(p, kConstitutionSubtitle));
  SaveMenuBlock(p, kFlowerPartMenu);
  PrintMenuEntry(p, kFlowerPartMenu, selection.position);
  PartPointer(p, selection.entry());
  StatusLine(p);
  for (;;) {
    const std::uint8_t key = ReadMenuKey(p);
    if (key == kKeyEsc) return;
    if (key == kKeyEnter) {
      if (selection.entry() == 7) return;
      ReachedPage(p, EntryName(kFlowerPartMenu, selection.entry()));
      ShowCard(p, selection.entry());
      continue;
    }
    // Highlight off, flower back (without the pointer), move, highlight on, new pointer.
    RemoveHighlight(p, kFlowerPartMenu);
    PutDrawing(p);
    MoveSelection(selection.position, selection.first, selection.count, key);
    PrintMenuEntry(p, kFlowerPartMenu, selection.position);
    PartPointer(p, selection.entry());
  }
}

}  // namespace petalys
