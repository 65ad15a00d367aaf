#include "lessons/TitleSequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/MusicString.h"
#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

const std::vector<std::string> kTitleFiles = {"verdisca.DES", "petalys.DES", "pois11.des",
                                              "pois22.des",   "pois44.des",  "pois55.des"};

// The title on a bare PC with the fixture pictures, for calling it directly.
struct TitleRun {
  explicit TitleRun(const std::string& keys, pc::CalendarTime start = kMorning)
      : pc(keys, start), program(pc.machine, dir.path) {
    writeFixturePictures(dir.path);
  }
  TempDir dir;
  Pc pc;
  petalys::Program program;
};

std::string tickerRow(const pc::Machine& m) { return pc::readScreenText(m)[19]; }

double tuneSeconds() {
  pc::MusicState state;
  double total = 0;
  for (const pc::MusicNote& n : pc::parseMusic(petalys::kTitleTune, state)) total += n.durationSeconds;
  return total;
}

TEST(TitleText, InfoTextLayout) {
  const std::string info = petalys::InfoText();
  ASSERT_EQ(info.size(), 389u);
  EXPECT_EQ(info.substr(0, 9), " PETALYS ");
  EXPECT_EQ(info.substr(159, 5), "its. ");
  const std::string banner = info.substr(164, 75);
  EXPECT_EQ(banner.substr(0, 10), std::string(10, '*'));
  EXPECT_EQ(banner.substr(65), std::string(10, '*'));
  EXPECT_NE(banner[10], '*');
  EXPECT_NE(banner[64], '*');
  EXPECT_NE(banner.find("PETALYS"), std::string::npos);
  EXPECT_NE(banner.find("Vers 1.00"), std::string::npos);
  EXPECT_EQ(info.substr(239, 22), std::string(22, ' '));
  EXPECT_NE(info.substr(261, 65).find_first_not_of(' '), std::string::npos);  // the author line
  EXPECT_EQ(info.substr(326, 18), std::string(18, ' '));
  EXPECT_EQ(info.substr(344, 20), " Pressez une touche.");
  EXPECT_EQ(info.substr(364), std::string(25, ' '));
}

TEST(TitleText, TickerStepsEnterThenScrollThenStartAgain) {
  const std::string info = petalys::InfoText();
  struct Case {
    int step, column;
    std::string text;
  };
  const Case cases[] = {
      {1, 75, " P"},
      {2, 74, " PE"},
      {72, 4, info.substr(0, 73)},
      {73, 4, info.substr(1, 73)},
      {439, 4, std::string(22, ' ')},
      {440, 75, " P"},
      {440 + 72, 4, info.substr(1, 73)},
  };
  for (const Case& c : cases) {
    const petalys::TickerPrint p = petalys::TitleTickerStep(info, c.step);
    EXPECT_EQ(p.column, c.column) << c.step;
    EXPECT_EQ(p.text, c.text) << c.step;
  }
  // Played on a strip, every step of phase A ends at column 76, and after the last scrolled step
  // the strip is blank.
  std::string strip(80, ' ');
  for (int step = 1; step <= petalys::kTitleTickerCycle; ++step) {
    const petalys::TickerPrint p = petalys::TitleTickerStep(info, step);
    if (step <= 72) {
      EXPECT_EQ(p.column + static_cast<int>(p.text.size()) - 1, 76) << step;
    }
    strip.replace(static_cast<std::size_t>(p.column - 1), p.text.size(), p.text);
    if (step == 200) {
      EXPECT_EQ(strip.substr(3, 73), info.substr(200 - 72, 73));
    }
  }
  EXPECT_EQ(strip, std::string(80, ' '));
}

TEST(TitleSequence, FirstTickerStepsGrowLeftwards) {
  TempDir data;
  writeFixturePictures(data.path);
  // "Space" ends the series title; the session then ends at the poll of the first ticker step,
  // or (after a wait that the first step uses up) of the second.
  Lesson first("Space", data.path);
  EXPECT_EQ(first.run(), -1);
  EXPECT_EQ(columns(first.text()[19], 4, 73), std::string(71, ' ') + " P");
  Lesson second("Space wait:0", data.path);
  EXPECT_EQ(second.run(), -1);
  EXPECT_EQ(columns(second.text()[19], 4, 73), std::string(70, ' ') + " PE");
  // The strip's frame, one pixel outside the black strip.
  const pc::Machine& m = second.pc.machine;
  EXPECT_EQ(m.point(22, 150), 1);
  EXPECT_EQ(m.point(609, 161), 1);
  EXPECT_EQ(m.point(23, 151), 0);
  EXPECT_EQ(m.point(608, 155), 0);
  // The series title's pictures were read in order, with no loaded flag set.
  EXPECT_EQ(second.program.picturesRead, kTitleFiles);
  for (int flag = 1; flag <= 10; ++flag) EXPECT_EQ(second.program.store.loadedFlag(flag), 0) << flag;
}

TEST(TitleSequence, SeriesTitleShowsItsPictureLineAndAnimation) {
  TitleRun run("wait:3");
  ASSERT_TRUE(run.pc.run([&] { petalys::TitleSequence(run.program); }));
  const pc::Machine& m = run.pc.machine;
  EXPECT_EQ(columns(pc::readScreenText(m)[22], 1, 51), "VERDISCAN   Vers 1.00  ....... 3éme partie: PETALYS");
  // The series picture at (0,10); an animation frame (white frame, black inside) put inverted
  // at (440,0).
  EXPECT_EQ(m.point(0, 10), 1);
  EXPECT_EQ(m.point(0, 9), 0);
  EXPECT_EQ(m.point(599, 159), 1);
  EXPECT_EQ(m.point(440, 0), 0);
  EXPECT_EQ(m.point(499, 29), 0);
  EXPECT_EQ(m.point(460, 3), 1);
}

TEST(TitleSequence, SeriesTitleEndsAtTheFirstCheckAtOrAfterTenSeconds) {
  // Three ticks a pause, five pauses a pass.
  const double pass = 5 * 3 / pc::kTicksPerSecond;
  for (const pc::CalendarTime start : {kMorning, pc::CalendarTime{2026, 3, 14, 86395.0}}) {
    SCOPED_TRACE(start.secondsOfDay);
    TitleRun run("wait:10.5", start);
    ASSERT_TRUE(run.pc.run([&] { petalys::TitleSequence(run.program); }));
    EXPECT_EQ(run.pc.machine.point(22, 150), 1) << "the ticker strip";
    // The tune is started again as stage 2 begins; the first one ended long before.
    const double stage2 = run.pc.machine.soundQueue().endSeconds() - tuneSeconds();
    EXPECT_GE(stage2, 10.0);
    EXPECT_LT(stage2, 10.0 + pass + 1e-6);
  }
}

TEST(TitleSequence, KeysTypedBeforeTheTickerAreThrownAway) {
  // The three keys come at once: Space ends the series title, x and y are dropped, so the
  // session ends waiting at the first ticker step.
  TitleRun run("Space,x,y");
  EXPECT_TRUE(run.pc.run([&] { petalys::TitleSequence(run.program); }));
  EXPECT_EQ(columns(tickerRow(run.pc.machine), 75, 2), " P");
}

TEST(TitleSequence, TuneQueuedAgainWhileTheTickerRunsAndScreenClearedOnReturn) {
  TitleRun run("Space wait:40 x");
  bool returned = false;
  run.pc.run([&] {
    petalys::TitleSequence(run.program);
    returned = true;
  });
  ASSERT_TRUE(returned);
  pc::Machine& m = run.pc.machine;
  const double now = m.programTime();
  ASSERT_GT(now, 40);
  // Still sounding, and queued again only once the queue had run empty.
  const double end = m.soundQueue().endSeconds();
  EXPECT_GT(end, now);
  EXPECT_LE(end - now, tuneSeconds() + 60.0 / 160 + 1e-6);
  int white = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) white += m.point(x, y);
  }
  EXPECT_EQ(white, 0);
}

TEST(TitleSequence, FunctionKeysEndAStageLikeAnyKey) {
  // The traps are armed only by the main menu: in the title F1, F2, F3 and F10 are ordinary keys,
  // each ending its stage and consumed by it.
  TempDir data;
  writeFixturePictures(data.path);
  const Shot ticker = session("Space", data.path);
  const Shot menu = session(kToMainMenu, data.path);
  for (const std::string first : {"F1", "F2", "F3", "F10"}) {
    EXPECT_EQ(firstDifference(session(first, data.path), ticker), "") << first;
    for (const std::string second : {"Space", "F1", "F2", "F3", "F10"}) {
      const Shot shot = session(first + " " + second, data.path);
      EXPECT_EQ(shot.mode, pc::ScreenMode::Graphics) << first << " " << second;
      EXPECT_EQ(firstDifference(shot, menu), "") << first << " " << second;
      EXPECT_EQ(shot.text, menu.text) << first << " " << second;
    }
  }
  // In the main menu they open their screens again.
  const Shot contents = session(kToMainMenu + " F1", data.path);
  EXPECT_EQ(contents.mode, pc::ScreenMode::Text);
  EXPECT_EQ(session("F10 F2 F1", data.path).text, contents.text);
}

TEST(TitleSequence, MissingPictureShowsTheErrorScreen) {
  TempDir data;
  writeFixturePictures(data.path);
  std::filesystem::remove(data.path / "pois44.des");
  Lesson s("", data.path);
  EXPECT_EQ(s.run(), -1);
  EXPECT_NE(s.text()[11].find("Fichier absent :"), std::string::npos);
  EXPECT_EQ(columns(s.text()[12], 33, 10), "pois44.des");
  EXPECT_EQ(s.program.picturesRead, std::vector<std::string>(kTitleFiles.begin(), kTitleFiles.begin() + 4));
}

}  // namespace
