#include "lessons/PlantPages.h"

#include "program/LoadPicture.h"
#include "lessons/CorrectedTexts.h"
#include "lessons/PointerLines.h"

namespace petalys {
namespace {

// Where each page's picture is kept and its loaded flag, found by the page's file name.
constexpr std::array<PictureFile, 4> kPlantFiles = {
    FileNamed(kPlantPages[0].picture), FileNamed(kPlantPages[1].picture),
    FileNamed(kPlantPages[2].picture), FileNamed(kPlantPages[3].picture),
};

void DrawPlantPage(Program& p, std::size_t page) {
  const PictureFile& file = kPlantFiles[page];
  const PictureMarks& marks = kPlantPages[page];
  EnsurePicturesLoaded(p, file.flag);
  PutPicture(p, file.target, marks.x, marks.y);
  // Each label, then its leader lines from beside it to the part.
  for (const Leader& leader : marks.leaders) {
    p.pc.printAt(leader.row, leader.column, Shown(p, leader.label));
    for (const Segment& s : leader.lines) p.pc.line(s.x1, s.y1, s.x2, s.y2, s.colour);
  }
  for (const PageText& t : kPlantPageTexts[page]) p.pc.printAt(t.row, t.column, Shown(p, t.text));
}

}  // namespace

void EglantierPage(Program& p) { DrawPlantPage(p, 0); }
void FraisierPage(Program& p) { DrawPlantPage(p, 1); }
void CerisierPage(Program& p) { DrawPlantPage(p, 2); }
void PommierPage(Program& p) { DrawPlantPage(p, 3); }

}  // namespace petalys
