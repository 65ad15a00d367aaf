#include "lessons/FlowerPartCards.h"

#include <string>

#include "program/LoadPicture.h"
#include "lessons/CorrectedTexts.h"
#include "lessons/PointerLines.h"

namespace petalys {
namespace {

// The detail pictures of the cards are the ones the constitution screen loads.
static_assert(kEtamineCard.picture == "pisti2.des" && kPistilCard.picture == "pisti2.des");
static_assert(kSepalesCard.picture == "calic2.des" && kCaliceCard.picture == "calic2.des");

void PrintCardText(Program& p, const CardText& card) {
  p.pc.printAt(kCardTitleRow, kCardColumn, card.title);
  for (std::size_t i = 0; i < card.lines.size(); ++i) {
    p.pc.printAt(kCardFirstLineRow + static_cast<int>(i), kCardColumn, card.lines[i]);
  }
}

const CardText& TextOf(const Program& p, int entry) { return CardTextOf(p.edition, entry); }

void EmptyFrame(Program& p) { p.pc.putImage(0, 0, p.store.buffer(Buffer::Panel), pc::PutMode::Stored); }

// Each leader's lines, then its label over them.
void DrawLabels(Program& p, const PictureMarks& marks) {
  for (const Leader& leader : marks.leaders) {
    for (const Segment& s : leader.lines) p.pc.line(s.x1, s.y1, s.x2, s.y2, s.colour);
    p.pc.printAt(leader.row, leader.column, Shown(p, leader.label));
  }
}

}  // namespace

void PetalesCard(Program& p) { PrintCardText(p, TextOf(p, 1)); }

void EtamineCard(Program& p) {
  EmptyFrame(p);
  PutPicture(p, Slot::Pistil, kEtamineCard.x, kEtamineCard.y);
  // Blank the pistil half of the detail: the stamen stands alone.
  p.pc.printAt(3, 12, " ");
  const std::string blank(10, ' ');
  for (int row = 3; row <= 18; ++row) p.pc.printAt(row, 2, blank);
  PrintCardText(p, TextOf(p, 2));
  DrawLabels(p, kEtamineCard);
}

void PistilCard(Program& p) {
  EmptyFrame(p);
  PutPicture(p, Slot::Pistil, kPistilCard.x, kPistilCard.y);
  // Blank the stamen half of the detail: the pistil stands alone.
  const std::string blank(12, ' ');
  for (int row = 3; row <= 15; ++row) p.pc.printAt(row, 25, blank);
  PrintCardText(p, TextOf(p, 3));
  DrawLabels(p, kPistilCard);
}

void SepalesCard(Program& p) {
  EmptyFrame(p);
  PutPicture(p, Slot::Calice, kSepalesCard.x, kSepalesCard.y);
  PrintCardText(p, TextOf(p, 4));
  DrawLabels(p, kSepalesCard);
}

void CaliceCard(Program& p) {
  EmptyFrame(p);
  PutPicture(p, Slot::Calice, kCaliceCard.pictureX, kCaliceCard.pictureY);
  PrintCardText(p, TextOf(p, 5));
  // The bracket beside the calyx, drawn from the plotted point.
  p.pc.pset(kCaliceCard.x, kCaliceCard.y, 1);
  p.pc.draw(kCaliceCard.turtle);
  p.pc.printAt(kCaliceCard.row, kCaliceCard.column, Shown(p, kCaliceCard.label));
}

void PedonculeCard(Program& p) { PrintCardText(p, TextOf(p, 6)); }

}  // namespace petalys
