#include "lessons/GeneralitesSection.h"

#include <array>

#include "program/LoadPicture.h"
#include "lessons/PlantTypePanels.h"
#include "toolkit/PrintXor.h"
#include "toolkit/KeyWaits.h"
#include "toolkit/ScrollWipe.h"
#include "toolkit/ShadowBox.h"

namespace petalys {
namespace {

using PanelRoutine = void (*)(Program&);
constexpr std::array<PanelRoutine, 3> kPanels = {MonoiquePanel, DioiquePanel, PolygamePanel};
constexpr std::array<PanelRoutine, 3> kExamples = {MonoiqueExamples, DioiqueExamples, PolygameExamples};
constexpr int kRetourEntry = 4;

// The framed page of general statements with the flower beside it, until a key (consumed).
void GeneralPage(Program& p) {
  ScrollWipe(p);
  ShadowBox(p, 2, 4, 71, 18);
  PrintLessonText(p, kGeneralitesTitle);
  PrintLessonTexts(p, kGeneralPageTexts);
  PutPicture(p, Slot::Coufle, 350, 80);
  PrintLessonText(p, kGeneralPagePrompt);
  p.pc.waitForKey();
  WaitKey(p);
}

// The menu box, the empty left panel (saved), the description box and the Monoïques panel,
// drawn over the general page.
void DrawSubMenu(Program& p, const Selection& selection) {
  ShadowBox(p, 1, 42, 30, 15);
  PrintLessonTexts(p, kPlantTypeIntroTexts);
  PrintMenuEntries(p, kPlantTypeMenu);
  SaveMenuBlock(p, kPlantTypeMenu);
  PrintMenuEntry(p, kPlantTypeMenu, selection.position);
  ShadowBox(p, 1, 1, 37, 17);
  p.pc.getImage(0, 0, kPlantPanelX2, kPlantPanelY2, p.store.buffer(Buffer::Panel));
  ShadowBox(p, 16, 45, 32, 4);
  MonoiquePanel(p);
  StatusLine(p);
}

// The left panel emptied, then the drawings and description of the entry (Retour: one line).
void ShowEntry(Program& p, int entry) {
  p.pc.putImage(0, 0, p.store.buffer(Buffer::Panel), pc::PutMode::Stored);
  if (entry == kRetourEntry) {
    p.pc.printAt(17, kDescriptionColumn, Shown(p, kBlankDescriptionLine));
    p.pc.printAt(19, kDescriptionColumn, Shown(p, kRetourMenuLine));
    p.pc.printAt(20, kDescriptionColumn, Shown(p, kBlankDescriptionLine));
    p.pc.printAt(21, kDescriptionColumn, Shown(p, kBlankDescriptionLine));
    return;
  }
  kPanels[static_cast<std::size_t>(entry - 1)](p);
}

}  // namespace

void GeneralitesSection(Program& p) {
  GeneralPage(p);
  Selection selection = kPlantTypeMenu.opening();
  DrawSubMenu(p, selection);
  for (;;) {
    const std::uint8_t key = ReadMenuKey(p);
    // This menu moves first; Enter on Retour leaves before anything is redrawn.
    MoveSelection(selection.position, selection.first, selection.count, key);
    if (key == kKeyEnter && selection.entry() == kRetourEntry) {
      p.pc.beep();
      return;
    }
    if (key != kKeyEnter) RemoveHighlight(p, kPlantTypeMenu);
    const int entry = selection.entry();
    PrintMenuEntry(p, kPlantTypeMenu, selection.position);
    if (key == kKeyEsc) return;
    if (key == kKeyEnter) {
      ReachedPage(p, EntryName(kPlantTypeMenu, entry));
      kExamples[static_cast<std::size_t>(entry - 1)](p);
    } else {
      ShowEntry(p, entry);
    }
  }
}

}  // namespace petalys
