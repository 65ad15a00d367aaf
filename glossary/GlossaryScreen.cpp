#include "glossary/GlossaryScreen.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "glossary/DefinitionCards.h"
#include "glossary/TermTable.h"
#include "toolkit/BarMenu.h"
#include "toolkit/KeyClick.h"
#include "toolkit/PrintXor.h"
#include "toolkit/ShadowBox.h"

namespace petalys {
namespace {

// The list area: both panels of names, saved once and put back inverted to move the highlight.
constexpr int kListX1 = 417, kListY1 = 2, kListX2 = 639, kListY2 = 170;

// The white card area inside the box, cleared on every accepted key.
constexpr int kCardX1 = 90, kCardY1 = 100, kCardX2 = 390, kCardY2 = 155;


constexpr bool isGlossaryKey(std::uint8_t c) {
  return c == kKeyDown || c == kKeyUp || c == kKeyRight || c == kKeyLeft || c == kKeyEnter ||
         c == kKeyEsc;
}

void ClearCardArea(Program& p) { p.pc.fillBox(kCardX1, kCardY1, kCardX2, kCardY2, 1); }

// The list area as drawn goes back inverted: black names on white, no highlight.
void PutListInverted(Program& p) {
  p.pc.putImage(kListX1, kListY1, p.store.buffer(Buffer::List), pc::PutMode::Inverted);
}

void DrawGlossary(Program& p) {
  p.pc.screenGraphics();
  p.pc.view(20, 20, 600, 180, 1);
  p.pc.viewReset();
  p.pc.box(21, 21, 599, 179, 0);
  PrintXor(p, "LEXIQUE"_cp437, 4, 27);
  ShadowBox(p, 5, 10, 40, 14);
  ClearCardArea(p);
  p.pc.view(529, 2, 639, 170);
  p.pc.cls();
  p.pc.box(531, 3, 636, 169, 1);
  p.pc.view(417, 2, 527, 170);
  p.pc.cls();
  p.pc.box(418, 3, 526, 169, 1);
  p.pc.viewReset();
  for (int i = 1; i <= kTermsPerColumn; ++i) {
    p.pc.printAt(i + 1, kRightListColumn, Term(p.edition, kTermsPerColumn + i));
    p.pc.printAt(i + 1, kLeftListColumn, Term(p.edition, i));
  }
  p.pc.getImage(kListX1, kListY1, kListX2, kListY2, p.store.buffer(Buffer::List));
  PutListInverted(p);
  for (const Instruction& line : kInstructions) {
    p.pc.printAt(line.row, kInstructionColumn, InEdition(p.edition, kInstructionCorrections, line.text));
  }
}

}  // namespace

void GlossaryScreen(Program& p) {
  DrawGlossary(p);
  p.pc.printAt(kFirstListRow, kLeftListColumn, Term(p.edition, 1));
  int highlightRow = kFirstListRow;
  int highlightColumn = 1;
  int highlightX = kLeftListColumn;
  int highlightIndex = 1;
  const int lastListRow = kFirstListRow + kTermsPerColumn - 1;

  for (;;) {
    std::uint8_t key = 0;
    while (!isGlossaryKey(key)) {
      const auto typed = p.pc.inkey();
      key = typed ? typed->lastChar() : 0;
    }
    ClearCardArea(p);
    KeyClick(p);
    if (key == kKeyDown) ++highlightRow;
    if (key == kKeyUp) --highlightRow;
    if (key == kKeyRight) {
      highlightColumn = 2;
      highlightX = kRightListColumn;
    }
    if (key == kKeyLeft) {
      highlightColumn = 1;
      highlightX = kLeftListColumn;
    }
    if (key == kKeyEsc) return;
    if (key == kKeyEnter) {
      DefinitionCard(p, highlightColumn == 1 ? highlightIndex : kTermsPerColumn + highlightIndex);
      continue;
    }
    // Past either end of a column the highlight goes on in the other: one ring in reading order.
    if (highlightRow > lastListRow || highlightRow < kFirstListRow) {
      highlightRow = highlightRow > lastListRow ? kFirstListRow : lastListRow;
      highlightColumn = highlightColumn == 1 ? 2 : 1;
      highlightX = highlightColumn == 1 ? kLeftListColumn : kRightListColumn;
    }
    PutListInverted(p);
    const int entry = highlightRow - kFirstListRow + 1;
    p.pc.printAt(highlightRow, highlightX,
                 Term(p.edition, highlightColumn == 1 ? entry : kTermsPerColumn + entry));
    highlightIndex = entry;
  }
}

}  // namespace petalys
