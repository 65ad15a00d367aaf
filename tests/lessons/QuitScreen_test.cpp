/*
 * Plays sessions that choose QUITTER in the main menu and checks the question that follows. Keys
 * other than the two answers must leave the question standing without a sound, Oui must end the
 * program with status 0 on a cleared text screen, and Non must bring back the same menu pixels.
 */
#include "lessons/QuitScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

// The main menu with QUITTER highlighted; then Enter and the keys typed at the question.
struct QuitRun {
  // The two Spaces end the title's two stages, and Up wraps from the first menu entry to the last.
  // The pictures are written here because they are needed only once run() is called.
  explicit QuitRun(const std::string& keys) : s("Space Space Up " + keys, dir.path) {
    writeFixturePictures(dir.path);
  }
  // Must stay declared before s, which is built from its path.
  TempDir dir;
  Lesson s;
};

TEST(QuitScreen, AsksOnARedBandAndIgnoresOtherKeysSilently) {
  QuitRun run("Enter a Esc Enter Space 1 Left q");
  EXPECT_EQ(run.s.run(), -1);
  const pc::Machine& m = run.s.pc.machine;
  ASSERT_EQ(m.mode(), pc::ScreenMode::Text);
  // Subscript 11 is screen row 12, the middle of the band.
  EXPECT_EQ(columns(run.s.text()[11], 18, 44), "Voulez vous quitter ce programme ? Oui / Non");
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const pc::TextCell& c = m.text().visibleCell(row, column);
      const bool band = row >= 11 && row <= 13;
      ASSERT_EQ(c.background(), band ? 4 : 0) << row << "," << column;
      if (band) {
        ASSERT_EQ(c.foreground(), 15) << row << "," << column;
      }
    }
  }
  // Only the menu's clicks for Up and Enter were heard.
  EXPECT_EQ(m.toneLog().size(), 2u);
}

TEST(QuitScreen, OuiEndsWithStatusZeroOnAClearedLightGreyScreen) {
  for (const char* answer : {"o", "O"}) {
    QuitRun run(std::string("Enter x ") + answer);
    EXPECT_EQ(run.s.run(), 0) << answer;
    const pc::Machine& m = run.s.pc.machine;
    ASSERT_EQ(m.mode(), pc::ScreenMode::Text);
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const pc::TextCell& c = m.text().visibleCell(row, column);
        ASSERT_EQ(c.code, ' ') << answer << " " << row << "," << column;
        // Attribute 0x07 is light grey on black.
        ASSERT_EQ(c.attribute, 0x07) << answer << " " << row << "," << column;
      }
    }
    EXPECT_EQ(m.renderFrame().border, 0);
  }
}

TEST(QuitScreen, NonBringsBackTheMainMenuExactly) {
  // Stops at the menu with QUITTER highlighted, the screen that Non must restore.
  QuitRun before("");
  ASSERT_EQ(before.s.run(), -1);
  for (const char* answer : {"n", "N"}) {
    QuitRun run(std::string("Enter Esc ") + answer);
    EXPECT_EQ(run.s.run(), -1) << answer;
    const pc::Machine& m = run.s.pc.machine;
    ASSERT_EQ(m.mode(), pc::ScreenMode::Graphics) << answer;
    EXPECT_TRUE(std::equal(m.graphics().pixels().begin(), m.graphics().pixels().end(),
                           before.s.pc.machine.graphics().pixels().begin()))
        << answer;
    EXPECT_EQ(columns(run.s.inverse()[18], 66, 14), std::string(14, '.')) << answer;  // QUITTER
  }
}

}  // namespace
