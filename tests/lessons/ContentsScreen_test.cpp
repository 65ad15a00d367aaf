#include "lessons/ContentsScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

// The whole program with F1 pressed at the main menu, then `after`.
struct ContentsRun {
  explicit ContentsRun(const std::string& after, const std::string& before = "Space Space F1 ")
      : s(before + after, dir.path) {
    writeFixturePictures(dir.path);
  }
  TempDir dir;
  Lesson s;
};

int codePoints(const std::string& utf8) {
  int n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

const pc::TextCell& cell(const Lesson& s, int row, int column) {
  return s.pc.machine.text().visibleCell(row, column);
}

TEST(HelpTickerText, IsTheBlankWindowThenTheInstructions) {
  const std::string text = petalys::HelpTickerText();
  ASSERT_EQ(text.size(), 272u);
  EXPECT_EQ(text.substr(0, 76), std::string(76, ' '));
  EXPECT_EQ(text.substr(76, 15), "Dans les menus,");
  EXPECT_EQ(text.substr(184, 11), std::string(11, ' '));
  EXPECT_EQ(text.substr(195, 11), "La touche [");
  EXPECT_EQ(text.substr(250), std::string(22, ' '));
}

TEST(ContentsScreen, PageTextFrameAndColours) {
  ContentsRun run("");
  Lesson& s = run.s;
  EXPECT_EQ(s.run(), -1);
  ASSERT_EQ(s.pc.machine.mode(), pc::ScreenMode::Text);
  EXPECT_EQ(s.pc.machine.text().activePage(), 1);
  EXPECT_EQ(s.pc.machine.text().visiblePage(), 1);
  const auto text = s.text();
  struct Placed {
    int row, column;
    std::string text;
  };
  const Placed placed[] = {
      {2, 10, "LES FLEURS --- Contenu des différentes rubriques"},
      {5, 7, "GENERALITES:"},
      {7, 10, "Les fleurs sur les pieds des plantes - particularités."},
      {9, 7, "FORMES:"},
      {11, 10, "Formes des corolles  et des Inflorescences."},
      {13, 7, "FLEURS:"},
      {15, 10, "-----  COUPE d'une fleur."},
      {17, 10, "-----  PLANCHES représentant  différentes coupes de fleurs."},
      // The frame's corners and sides, and the band's.
      {2, 4, "╔═════L"}, {2, 58, "══"}, {2, 75, "═╗"}, {19, 4, "╚═"}, {19, 75, "═╝"},
      {10, 4, "║"},      {10, 76, "║"},
      {21, 3, "╔═"},     {21, 76, "═╗"}, {22, 3, "║"},   {22, 77, "║"},  {23, 3, "╚═"}, {23, 76, "═╝"},
  };
  for (const Placed& p : placed) {
    EXPECT_EQ(columns(text[static_cast<std::size_t>(p.row - 1)], p.column, codePoints(p.text)), p.text)
        << p.row << "," << p.column;
  }
  // Bright white on blue over rows 1-20, columns 2-78; the band red, its frame black; the rest black.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const pc::TextCell& c = cell(s, row, column);
      const bool inside = column >= 2 && column <= 78;
      int background = 0;
      if (inside && row <= 20) background = 1;
      if (inside && row >= 21 && row <= 23) background = 4;
      ASSERT_EQ(c.background(), background) << row << "," << column;
      if (background == 1) {
        ASSERT_EQ(c.foreground(), 15) << row << "," << column;
      }
    }
  }
  EXPECT_EQ(cell(s, 21, 3).foreground(), 0);
  EXPECT_EQ(cell(s, 22, 40).foreground(), 15);
  // The page was made on page 1; page 0, on view meanwhile, is black.
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(s.pc.machine.text().at(0, 10, column).attribute, 0) << column;
  }
  EXPECT_EQ(s.pc.machine.renderFrame().border, 0);
}

TEST(ContentsScreen, TickerWindowIsBlankForThreeStepsThenDansEntersAtColumn76) {
  struct Case {
    const char* keys;  // where the session ends: the waits are used up by earlier steps' polls
    int step;
  };
  const Case cases[] = {{"", 1}, {"wait:0", 2}, {"wait:0.05", 3}, {"wait:0.2", 4}};
  for (const Case& c : cases) {
    ContentsRun run(c.keys);
    EXPECT_EQ(run.s.run(), -1);
    const std::string window = columns(run.s.text()[21], 4, 73);
    if (c.step < 4) {
      EXPECT_EQ(window, std::string(73, ' ')) << "step " << c.step;
    } else {
      EXPECT_EQ(window, std::string(72, ' ') + "D") << "step " << c.step;
    }
  }
}

TEST(ContentsScreen, KeysBeforeTheTickerAreDroppedAndTheEndingKeyIsConsumed) {
  // Down typed with F1 is thrown away: the ticker is still running when the keys run out.
  ContentsRun typedAhead("", "Space Space F1,Down");
  EXPECT_EQ(typedAhead.s.run(), -1);
  EXPECT_EQ(typedAhead.s.pc.machine.mode(), pc::ScreenMode::Text);
  // Down typed while the ticker runs ends it and does not reach the menu: GENERALITES stays
  // highlighted on the restored screen.
  ContentsRun ended("Down");
  EXPECT_EQ(ended.s.run(), -1);
  ASSERT_EQ(ended.s.pc.machine.mode(), pc::ScreenMode::Graphics);
  EXPECT_EQ(columns(ended.s.inverse()[15], 66, 14), std::string(14, '.'));
  EXPECT_EQ(columns(ended.s.inverse()[16], 66, 14), std::string(14, '#'));
}

}  // namespace
