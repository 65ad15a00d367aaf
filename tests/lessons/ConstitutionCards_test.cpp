#include <gtest/gtest.h>

#include "lessons/ConstitutionScreen.h"
#include "lessons/FlowerPartCards.h"
#include "lessons/PointerLines.h"
#include "tests/lessons/FleursTestSupport.h"

namespace {

using namespace fleurs_test;
using petalys::kPartPointers;

struct Cards : ::testing::Test {
  PictureFolder data{Pictures::Plates};
  // The constitution screen with entry k highlighted, then the keys.
  Shot at(int entry, const std::string& keys = "") {
    return session(joinKeys({kToConstitution, repeat("Down", entry - 1), keys}), data.dir.path);
  }
};

// The first pointer segment left of the list block and right of the frame's shadow.
bool pointerShows(const Shot& shot, int entry) {
  const petalys::Segment& s = kPartPointers[static_cast<std::size_t>(entry - 1)][0];
  bool white = true;
  pc::forEachLinePixel(s.x1, s.y1, s.x2, s.y2, [&](int x, int y) {
    if (x >= 330) white = white && shot.pixel(x, y) == 1;
  });
  return white;
}
bool pointerGone(const Shot& shot, int entry) {
  const petalys::Segment& s = kPartPointers[static_cast<std::size_t>(entry - 1)][0];
  bool black = true;
  pc::forEachLinePixel(s.x1, s.y1, s.x2, s.y2, [&](int x, int y) {
    if (x >= 330) black = black && shot.pixel(x, y) == 0;
  });
  return black;
}

TEST_F(Cards, EachCardWritesItsTextInTheBoxAndOneKeyBringsTheScreenBack) {
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("card " + std::to_string(k));
    // After a move, so that the hint's first pixel column is already wiped by the drawing.
    const Shot before = at(k, "Down Up");
    const Shot card = at(k, "Enter");
    const petalys::CardText& text = petalys::kCardTexts[static_cast<std::size_t>(k - 1)];
    // The box: frame on rows 16-22, columns 45-78, with its shadow.
    EXPECT_EQ(cells(card, 16, 45, 2), "╔═");
    EXPECT_EQ(cells(card, 22, 77, 2), "═╝");
    EXPECT_EQ(cells(card, 17, 79, 2), "░░");
    EXPECT_EQ(cells(card, 23, 47, 1), "░");
    EXPECT_EQ(cells(card, 17, 47, 31), utf8(text.title));
    EXPECT_EQ(cells(card, 18, 46, 32), std::string(32, ' '));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(cells(card, 19 + i, 47, 31), utf8(text.lines[static_cast<std::size_t>(i)]));
    }
    // Only the petal and peduncle cards keep the flower with its pointer.
    const bool keepsFlower = k == 1 || k == 6;
    EXPECT_EQ(pointerShows(card, k), keepsFlower);
    EXPECT_EQ(pointerGone(card, k), !keepsFlower);
    EXPECT_EQ(card.pixel(40, 30), keepsFlower ? 1 : 0);  // the flower, or the empty frame
    EXPECT_EQ(highlightedEntry(card, 7, 7, 51), k);
    // Esc closes the card without leaving; the key typed with it is discarded.
    const Shot closed = at(k, "Down Up Enter Esc,Down");
    EXPECT_EQ(firstDifference(closed, before), "");
    // The card reads nothing: the pictures came with the screen.
    EXPECT_EQ(card.read, before.read);
  }
}

TEST_F(Cards, DetailDrawingsTheirLabelsAndLines) {
  // Etamine: the pistil picture at (50,20), its left part blanked, the stamen labelled.
  {
    const Shot shot = at(2, "Enter");
    EXPECT_EQ(shot.pixel(50, 20), 0);   // blanked: x = 8..87 on rows 3-18
    EXPECT_EQ(shot.pixel(87, 143), 0);
    EXPECT_EQ(shot.pixel(90, 20), 0);   // the single blank cell (3, 12)
    EXPECT_EQ(shot.pixel(96, 20), 1);   // the stamen half stays
    EXPECT_EQ(shot.pixel(88, 24), 1);   // the cell below it stays
    EXPECT_EQ(shot.pixel(182, 100), 1);
    EXPECT_EQ(shot.pixel(183, 100), 0);  // the picture's right edge
    EXPECT_EQ(cells(shot, 5, 28, 7), "Anthère");
    EXPECT_EQ(cells(shot, 11, 28, 5), "Filet");
    for (const auto& leader : petalys::kEtamineCard.leaders) EXPECT_EQ(wrongLinePixel(shot, leader.lines), "");
  }
  // Pistil: the same picture 105 pixels further right, its right part blanked.
  {
    const Shot shot = at(3, "Enter");
    EXPECT_EQ(shot.pixel(155, 20), 1);
    EXPECT_EQ(shot.pixel(154, 20), 0);
    EXPECT_EQ(shot.pixel(191, 20), 1);
    EXPECT_EQ(shot.pixel(192, 20), 0);   // blanked: x = 192..287 on rows 3-15
    EXPECT_EQ(shot.pixel(250, 119), 0);
    EXPECT_EQ(shot.pixel(250, 120), 1);  // below the blanked rows
    EXPECT_EQ(cells(shot, 4, 8, 8), "Stigmate");
    EXPECT_EQ(cells(shot, 8, 8, 5), "style");
    EXPECT_EQ(cells(shot, 16, 8, 5), "ovule");
    EXPECT_EQ(cells(shot, 18, 8, 6), "ovaire");
    for (const auto& leader : petalys::kPistilCard.leaders) EXPECT_EQ(wrongLinePixel(shot, leader.lines), "");
  }
  // Sépale and Calice: the calyx picture at the same place, each with its own marks.
  const Shot sepales = at(4, "Enter");
  const Shot calice = at(5, "Enter");
  for (const Shot* shot : {&sepales, &calice}) {
    EXPECT_EQ(shot->pixel(80, 30), 1);
    EXPECT_EQ(shot->pixel(79, 30), 0);
    EXPECT_EQ(shot->pixel(80, 29), 0);
    EXPECT_EQ(shot->pixel(169, 151), 1);
  }
  EXPECT_EQ(cells(sepales, 10, 25, 7), "Sépales");
  // The level line goes on in black across the calyx; the slanting one is white.
  EXPECT_EQ(wrongLinePixel(sepales, petalys::kSepalesCard.leaders[0].lines), "");
  EXPECT_EQ(sepales.pixel(120, 76), 0);
  EXPECT_EQ(sepales.pixel(120, 77), 1);
  EXPECT_EQ(cells(calice, 10, 25, 7), "Calice ");
  // The bracket: (170,46) right 5, down 65, left 5.
  for (int x = 170; x <= 175; ++x) {
    EXPECT_EQ(calice.pixel(x, 46), 1) << x;
    EXPECT_EQ(calice.pixel(x, 111), 1) << x;
  }
  for (int y = 46; y <= 111; ++y) EXPECT_EQ(calice.pixel(175, y), 1) << y;
  EXPECT_EQ(calice.pixel(176, 46), 0);
  EXPECT_EQ(calice.pixel(172, 60), 0);
  EXPECT_EQ(calice.pixel(175, 112), 0);
  EXPECT_EQ(firstDifference(sepales, calice).empty(), false);
}

TEST_F(Cards, FunctionKeysOnACardBringItBackExactly) {
  const std::string traps[] = {"F1", "F2", "F10"};
  for (int k = 1; k <= 6; ++k) {
    const std::string trap = trapOpenAndClose(traps[(k - 1) % 3]);
    SCOPED_TRACE("card " + std::to_string(k) + " with " + trap);
    const Shot card = at(k, "Enter");
    EXPECT_EQ(firstDifference(at(k, "Enter " + trap), card), "");
    // The card still waits for its key, and the screen after it is as without the trap.
    EXPECT_EQ(firstDifference(at(k, "Enter " + trap + " Down"), at(k, "Enter Down")), "");
  }
}

}  // namespace
