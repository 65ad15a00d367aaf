/*
 * Draws the page on a cleared screen, printing its opaque texts last, over the picture.
 */
#include "lessons/InflorescencesPage.h"

#include "program/LoadPicture.h"

namespace petalys {

void InflorescencesPage(Program& p) {
  p.pc.cls();
  EnsurePicturesLoaded(p, kInflorescencePictureFlag);
  PutPicture(p, Slot::Inflor, 164, 52, pc::PutMode::Inverted);
  PrintLessonTexts(p, kInflorescencesTexts);
}

}  // namespace petalys
