/*
 * Draws the corolla page on a cleared screen, its texts going on last.
 */
#include "lessons/CorollesPage.h"

#include "program/LoadPicture.h"

namespace petalys {

void CorollesPage(Program& p) {
  p.pc.cls();
  EnsurePicturesLoaded(p, kCorollaPictureFlag);
  PutPicture(p, Slot::Formes, 58, 36);
  PrintLessonTexts(p, kCorollesTexts);
}

}  // namespace petalys
