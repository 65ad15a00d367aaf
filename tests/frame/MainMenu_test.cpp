#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "frame/MainMenu.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/KeyScript.h"
#include "program/PictureStore.h"
#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

// The main-menu entry drawn in normal video (the bar), 1 to 4, or 0 when none or several are.
int highlightedEntry(Lesson& s) { return testing_support::highlightedEntry(shotOf(s), 16, 4, 66); }

struct MenuFixture : ::testing::Test {
  void SetUp() override { writeFixturePictures(data.path); }
  TempDir data;
};

TEST_F(MenuFixture, StartShowsTheMenuWithGeneralitesHighlighted) {
  Lesson s(kToMainMenu, data.path);
  EXPECT_EQ(s.run(), -1);
  const auto text = s.text();
  const auto inverse = s.inverse();
  EXPECT_EQ(columns(text[13], 67, 12), "MENU GENERAL");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(columns(text[static_cast<std::size_t>(15 + k)], 66, 14), pc::toUtf8(petalys::kMainMenuItems[static_cast<std::size_t>(k)]));
  }
  EXPECT_EQ(highlightedEntry(s), 1);
  // The banner: solid cells only on rows 2-9, columns 19-74, and some in each of its letters.
  for (int row = 1; row <= 25; ++row) {
    const std::string& line = inverse[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= 80; ++column) {
      const bool inBanner = row >= 2 && row <= 9 && column >= 19 && column <= 74;
      if (row <= 12 && !inBanner) {
        ASSERT_EQ(line[static_cast<std::size_t>(column - 1)], '.') << row << "," << column;
      }
    }
  }
  for (int letter = 0; letter < 7; ++letter) {
    EXPECT_NE(columns(inverse[1], 19 + 8 * letter, 8).find('#'), std::string::npos) << letter;
  }
  // The bottom bar: the notice and the function keys, black on white.
  EXPECT_EQ(columns(text[22], 1, 19), "Leçons de botanique");
  EXPECT_EQ(columns(text[22], 39, 13), "[ F1 ]  Infos");
  EXPECT_EQ(columns(text[22], 61, 16), "[ F2 ]   Lexique");
  EXPECT_EQ(inverse[22], std::string(80, '#'));
  // The bar starts at x = 1, where the L of the notice has its stem: black on the white bar, so
  // it reads "Leçons", not "_eçons".
  for (int y = 8 * 22; y <= 8 * 22 + 6; ++y) {
    EXPECT_EQ(s.pc.machine.point(0, y), 0) << y;
    EXPECT_EQ(s.pc.machine.point(1, y), 0) << y;
  }
  EXPECT_EQ(s.pc.machine.point(2, 8 * 22 + 3), 1);
  // The menu's frame on its panel (513,102)-(639,164), the whole block put back inverted (black
  // on white): 1 pixel on the left and at the bottom, 2 on top, 5 on the right (x = 633 to 637).
  for (int y = 102; y <= 164; ++y) {
    for (int x = 513; x <= 639; ++x) {
      const bool inFrame = y >= 104 && y <= 162 && x >= 516 && x <= 637;
      const bool edge = inFrame && (x == 516 || x >= 633 || y <= 105 || y == 162);
      if (inFrame && !edge) continue;  // the menu's own texts
      if (y <= 111 && x >= 528 && x <= 623) continue;  // "MENU GENERAL" printed over the top edge
      ASSERT_EQ(s.pc.machine.point(x, y), edge ? 0 : 1) << x << "," << y;
    }
  }
  // The shade left of and under the block.
  EXPECT_EQ(columns(text[14], 64, 1), "▌");
  // Under the block, row 22 carries the upper-half shade (its last pixel row is the bar's top).
  for (int x = 8 * 63; x < 8 * 79; ++x) {
    EXPECT_EQ(s.pc.machine.point(x, 8 * 21 + 1), 1) << x;
    EXPECT_EQ(s.pc.machine.point(x, 8 * 21 + 5), 0) << x;
  }
}

TEST_F(MenuFixture, KeysMoveTheHighlightWithWrapAroundAndEveryKeyClicks) {
  struct Case {
    const char* keys;
    int entry;
  };
  const Case cases[] = {
      {"Up", 4},           {"Down", 2},        {"Up Down", 1},   {"Down Down Down Down", 1},
      {"Down Down Down", 4}, {"Left", 4},      {"Right", 2},     {"P", 2},
      {"M", 2},            {"K", 4},           {"H", 4},         {"Esc", 1},
      {"Down 1", 2},       {"Down 4", 2},      {"A", 1},         {"p", 1},
  };
  Lesson base(kToMainMenu, data.path);
  base.run();
  const std::size_t tonesBefore = base.pc.machine.toneLog().size();
  for (const Case& c : cases) {
    Lesson s(kToMainMenu + " " + c.keys, data.path);
    s.run();
    EXPECT_EQ(highlightedEntry(s), c.entry) << c.keys;
    // Each key typed at the menu clicks once.
    const auto& tones = s.pc.machine.toneLog();
    const std::size_t keys = static_cast<std::size_t>(std::count(c.keys, c.keys + std::strlen(c.keys), ' ')) + 1u;
    ASSERT_EQ(tones.size(), tonesBefore + keys) << c.keys;
    EXPECT_TRUE(Shot::isClick(tones.back())) << c.keys;
  }
}

TEST_F(MenuFixture, MovesLeaveTheScreenPixelIdenticalApartFromTheBar) {
  Lesson first(kToMainMenu, data.path);
  first.run();
  const pc::GraphicsScreen start = first.pc.machine.graphics();
  for (const char* keys : {"Down Up", "Up Up Up Up", "A Esc 3", "F1 Esc", "F2 Esc", "F10 Esc", "F2 Down Enter Esc"}) {
    Lesson s(kToMainMenu + " " + keys, data.path);
    s.run();
    EXPECT_TRUE(std::equal(start.pixels().begin(), start.pixels().end(), s.pc.machine.graphics().pixels().begin()))
        << keys;
  }
}

TEST_F(MenuFixture, MissingMenuPictureShowsTheErrorScreenUntilTheFileIsBack) {
  std::filesystem::remove(data.path / "coufle.des");
  Lesson s(kToMainMenu + " x y", data.path);
  s.run();
  EXPECT_EQ(s.pc.machine.mode(), pc::ScreenMode::Text);
  const auto text = s.text();
  EXPECT_EQ(columns(text[11], 33, 16), "Fichier absent :");
  EXPECT_EQ(columns(text[12], 33, 10), "coufle.des");
  EXPECT_EQ(std::count(s.program.picturesRead.begin(), s.program.picturesRead.end(), "coufle.des"), 0);
  // Red band: rows 11 to 14 on red.
  EXPECT_EQ(s.pc.machine.text().visibleCell(11, 1).background(), 4);
  EXPECT_EQ(s.pc.machine.text().visibleCell(14, 80).background(), 4);
  EXPECT_EQ(s.pc.machine.text().visibleCell(15, 1).background(), 0);

  // With the file back, the next key brings the main menu, which reads it.
  writeFixturePictures(data.path);
  s.pc.script = pc::KeyScript::parse("x");
  s.pc.run([&] {
    s.pc.machine.waitForKey();
    s.pc.machine.screenGraphics();
    petalys::MainMenu(s.program);
  });
  EXPECT_EQ(s.pc.machine.mode(), pc::ScreenMode::Graphics);
  EXPECT_EQ(highlightedEntry(s), 1);
  EXPECT_EQ(s.program.picturesRead.back(), "coufle.des");
}

TEST_F(MenuFixture, OtherErrorsShowTheirNumber) {
  auto picture = fixturePicture(60, 30);
  picture.resize(picture.size() - 10);  // shorter than its header says
  writeFile(data.path / "coufle.des", picture);
  Lesson s(kToMainMenu, data.path);
  s.run();
  const auto text = s.text();
  EXPECT_EQ(columns(text[11], 33, 16), "Erreur    Dos  :");
  EXPECT_EQ(columns(text[12], 35, 7), "N°  62 ");
}

// A display that keeps every frame the machine presents, on the headless session's clock, and a
// typist that notes how many had been presented when it typed its last keys.
class RecordingDisplay final : public pc::Backend {
 public:
  void present(const pc::VideoFrame& frame, pc::FrameKind kind) override {
    frames.push_back({frame, kind});
  }
  void pollInput(std::vector<pc::InputEvent>& events) override { clock.pollInput(events); }
  double now() override { return clock.now(); }
  void sleepUntil(double deadline) override { clock.sleepUntil(deadline); }

  struct Presented {
    pc::VideoFrame frame;
    pc::FrameKind kind;
  };
  std::vector<Presented> frames;
  pc::HeadlessBackend clock;
};

class NotingTypist final : public pc::KeySource {
 public:
  NotingTypist(const std::string& keys, const RecordingDisplay& display)
      : script_(pc::KeyScript::parse(keys)), display_(display) {}
  std::vector<pc::Key> keyboardEmpty(double now) override {
    std::vector<pc::Key> keys = script_.keyboardEmpty(now);
    if (!keys.empty()) presentedBeforeLastKeys = display_.frames.size();
    return keys;
  }
  bool finished() override { return script_.finished(); }
  std::size_t presentedBeforeLastKeys = 0;

 private:
  pc::KeyScript script_;
  const RecordingDisplay& display_;
};

TEST_F(MenuFixture, AKeyAtTheMenuPresentsOnlyTheFinishedScreen) {
  // The menu waits a second, as a person would, then Down (or Up) moves the highlight: the old
  // one is erased and the new one drawn before the program waits again. Only that finished
  // screen may be presented, never the one in between with no entry highlighted.
  for (const char* key : {"Down", "Up", "Right", "Left"}) {
    RecordingDisplay display;
    NotingTypist typist(kToMainMenu + " wait:1 " + key + " wait:1", display);
    pc::Machine machine(display, kMorning);
    machine.setKeySource(&typist);
    machine.setTimeLimit(600);
    petalys::Program program(machine, data.path);
    try {
      petalys::RunProgram(program);
    } catch (const pc::SessionEnd&) {
    }
    const pc::VideoFrame finished = machine.renderFrame();
    ASSERT_EQ(display.frames.size(), typist.presentedBeforeLastKeys + 1) << key;
    EXPECT_EQ(display.frames.back().kind, pc::FrameKind::Finished) << key;
    EXPECT_TRUE(display.frames.back().frame.pixels == finished.pixels) << key;
    // And the one before the key was the menu as it stood, finished too.
    ASSERT_GE(typist.presentedBeforeLastKeys, 1u);
    const auto& before = display.frames[typist.presentedBeforeLastKeys - 1];
    EXPECT_EQ(before.kind, pc::FrameKind::Finished) << key;
    EXPECT_FALSE(before.frame.pixels == finished.pixels) << key;
  }
}

TEST(MainMenuTexts, FixedWidths) {
  for (std::string_view item : petalys::kMainMenuItems) EXPECT_EQ(item.size(), 14u);
  EXPECT_EQ(petalys::kNoticeText.size() + petalys::kMainBarKeys.size(), 83u);
}

}  // namespace
