/*
 * Draws the plant type panels and swaps their description box to examples until a key. Entries
 * count from 1, so each table is read at entry - 1. Nothing is cleared here: box texts replace one
 * another by overwriting the full width.
 */
#include "lessons/PlantTypePanels.h"

#include "program/LoadPicture.h"
#include "lessons/CorrectedTexts.h"
#include "toolkit/BarMenu.h"
#include "toolkit/KeyWaits.h"

namespace petalys {
namespace {

void WriteDescription(Program& p, int entry) {
  const auto& lines = kPlantTypeDescriptions[static_cast<std::size_t>(entry - 1)];
  // Entry 2 reads index 1 and puts its four lines on rows 17, 19, 20 and 21.
  for (std::size_t i = 0; i < lines.size(); ++i) p.pc.printAt(kDescriptionRows[i], kDescriptionColumn, Shown(p, lines[i]));
}

// The examples of an entry until a key; the key does nothing else.
void ShowExamples(Program& p, int entry) {
  const auto& lines = kPlantTypeExamples[static_cast<std::size_t>(entry - 1)];
  p.pc.printAt(17, kDescriptionColumn, Shown(p, kExamplesHeading));
  // Examples have only two lines, so the description's fourth line must be blanked.
  p.pc.printAt(21, kDescriptionColumn, Shown(p, kBlankDescriptionLine));
  p.pc.printAt(19, kDescriptionColumn, Shown(p, lines[0]));
  p.pc.printAt(20, kDescriptionColumn, Shown(p, lines[1]));
  WaitKey(p);
}

}  // namespace

void MonoiquePanel(Program& p) {
  EnsurePicturesLoaded(p, kFlowerSexesFlag);
  PutPicture(p, Slot::Flemal, 130, 9);
  PutPicture(p, Slot::Flefem, 10, 74);
  WriteDescription(p, 1);
}

void DioiquePanel(Program& p) {
  PutPicture(p, Slot::Flemal, 8, 55);
  PutPicture(p, Slot::Flefem, 147, 55);
  WriteDescription(p, 2);
}

void PolygamePanel(Program& p) {
  // Flag 6 does not cover this slot, so its picture must be loaded beforehand.
  PutPicture(p, Slot::Coufle, 40, 8);
  PutPicture(p, Slot::Flemal, 140, 82);
  PutPicture(p, Slot::Flefem, 17, 80);
  WriteDescription(p, 3);
}

void MonoiqueExamples(Program& p) {
  ShowExamples(p, 1);
  MonoiquePanel(p);
}

void DioiqueExamples(Program& p) {
  ShowExamples(p, 2);
  DioiquePanel(p);
}

void PolygameExamples(Program& p) {
  ShowExamples(p, 3);
  PolygamePanel(p);
}

}  // namespace petalys
