/*
 * Pops up the FLEURS menu and loops on keys, moving the highlight, until Esc or a single Enter
 * ends it.
 */
#include "lessons/FleursSection.h"

#include "program/LoadPicture.h"
#include "lessons/ConstitutionScreen.h"
#include "lessons/ParticularConstitutions.h"

namespace petalys {

void FleursSection(Program& p) {
  p.pc.box(378, 131, 499, 163, 1);
  Selection selection = kFleursMenu.opening();
  PrintMenuEntries(p, kFleursMenu);
  // Saved before the first highlight is printed, so the block holds plain entries.
  SaveMenuBlock(p, kFleursMenu);
  PrintMenuEntry(p, kFleursMenu, selection.position);
  for (;;) {
    const std::uint8_t key = ReadMenuKey(p);
    // Esc returns without restoring the screen here, unlike Enter.
    if (key == kKeyEsc) return;
    if (key == kKeyEnter) {
      // Entry 3, Retour Menu, opens no page, so it is not reported.
      if (selection.entry() <= 2) ReachedPage(p, EntryName(kFleursMenu, selection.entry()));
      switch (selection.entry()) {
        case 1: ConstitutionScreen(p); break;
        case 2: ParticularConstitutions(p); break;
        default: break;  // Retour Menu
      }
      RestoreScreen(p, Buffer::MenuScreen);
      return;
    }
    // This menu takes the highlight off before the move.
    RemoveHighlight(p, kFleursMenu);
    MoveSelection(selection.position, selection.first, selection.count, key);
    PrintMenuEntry(p, kFleursMenu, selection.position);
  }
}

}  // namespace petalys
