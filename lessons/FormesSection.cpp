#include "lessons/FormesSection.h"

#include "lessons/CorollesPage.h"
#include "lessons/InflorescencesPage.h"
#include "toolkit/PrintXor.h"
#include "toolkit/KeyWaits.h"
#include "toolkit/ScrollWipe.h"
#include "toolkit/ShadowBox.h"

namespace petalys {
namespace {

constexpr int kCorollesEntry = 1, kInflorescencesEntry = 2;

void DrawFormesPage(Program& p, const Selection& selection) {
  ScrollWipe(p);
  ShadowBox(p, 2, 4, 62, 12);
  PrintLessonText(p, kFormesTitle);
  PrintLessonTexts(p, kFormesPageTexts);
  StatusLine(p);
  PrintMenuEntries(p, kFormesMenu);
  SaveMenuBlock(p, kFormesMenu);
  PrintMenuEntry(p, kFormesMenu, selection.position);
}

// A picture page until a key; keys typed ahead are lost. The FORMES page comes back from the
// snapshot taken on Enter, highlight included.
void ShowPicturePage(Program& p, void (*page)(Program&)) {
  page(p);
  WaitKey(p);
  FlushKeys(p);
  p.pc.cls();
  p.pc.putImage(0, 0, p.store.buffer(Buffer::Panel), pc::PutMode::Stored);
  StatusLine(p);
}

}  // namespace

void FormesSection(Program& p) {
  Selection selection = kFormesMenu.opening();
  DrawFormesPage(p, selection);
  for (;;) {
    const std::uint8_t key = ReadMenuKey(p);
    // This menu moves and takes its current entry before the highlight goes.
    MoveSelection(selection.position, selection.first, selection.count, key);
    const int entry = selection.entry();
    if (key != kKeyEnter) RemoveHighlight(p, kFormesMenu);
    if (key == kKeyEsc) return;
    if (key == kKeyEnter) {
      p.pc.getImage(0, 0, kFormesPanelX2, kFormesPanelY2, p.store.buffer(Buffer::Panel));
      if (entry == kCorollesEntry || entry == kInflorescencesEntry) ReachedPage(p, EntryName(kFormesMenu, entry));
      if (entry == kCorollesEntry) {
        ShowPicturePage(p, CorollesPage);
      } else if (entry == kInflorescencesEntry) {
        ShowPicturePage(p, InflorescencesPage);
      } else {
        p.pc.beep();
        return;
      }
      continue;
    }
    PrintMenuEntry(p, kFormesMenu, selection.position);
  }
}

}  // namespace petalys
