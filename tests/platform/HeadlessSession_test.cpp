/*
 * Runs the petalys program as a command without a window and checks what a caller gets back: exit
 * status, standard output, standard error and a PNG file. Each session is driven by a key script,
 * and those that show pictures first get a folder of fixture files. Status 0 is a normal end, 2 a
 * bad command line and 3 a session stopped by its time limit.
 */
#include <gtest/gtest.h>

#include "platform/Png.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

TEST(HeadlessSession, KeysInTextInverseAndScreenshotOut) {
  TempDir data;
  writeFixturePictures(data.path);
  TempDir out;
  const auto shot = (out.path / "menu.png").string();
  const CommandResult r = runPetalys({"--headless", "--data", data.path.string(), "--keys",
                                      "Space Space Down", "--text", "--inverse", "--screenshot", shot,
                                      "--clock", "2026-05-04 10:00:00"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 25 lines of text then 25 lines of the inverse map.
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < r.out.size();) {
    const std::size_t nl = r.out.find('\n', at);
    lines.push_back(r.out.substr(at, nl - at));
    at = nl + 1;
  }
  ASSERT_EQ(lines.size(), 50u);
  // lines counts from 0, so lines[13] is row 14 of the screen; adding 25 to an index gives the
  // same row in the inverse map.
  EXPECT_EQ(columns(lines[13], 67, 12), "MENU GENERAL");
  EXPECT_EQ(columns(lines[16], 66, 14), " FORMES       ");
  EXPECT_EQ(columns(lines[25 + 16], 66, 14), std::string(14, '.'));  // the bar on FORMES
  EXPECT_EQ(columns(lines[25 + 15], 66, 14), std::string(14, '#'));  // GENERALITES in the block

  const pc::RgbImage image = pc::readPng(shot);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 200);
  // The bottom bar: white from x = 1, black at x = 0.
  EXPECT_EQ(image.pixels[175 * 640 + 0], 0x000000u);
  // Pixels are stored row by row, 640 to a row, so 175 * 640 + 1 = 112001 is x = 1 in row 175.
  EXPECT_EQ(image.pixels[175 * 640 + 1], 0xFFFFFFu);
}

TEST(HeadlessSession, CommandLineErrorsHelpAndVersion) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "unknown option"},
      {{"--headless", "--keys", "Up Sideways"}, 2, "Sideways"},
      {{"--headless", "--clock", "yesterday"}, 2, "--clock"},
      {{"--text"}, 2, "--headless"},
      {{"--headless", "--max-seconds", "-4"}, 2, "--max-seconds"},
      {{"--help"}, 0, "--headless"},
      {{"--version"}, 0, "petalys 1."},
  };
  for (const Case& c : cases) {
    const CommandResult r = runPetalys(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    // Both streams are searched, so a case does not depend on which one carries its text.
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.args[0] << ": " << r.out << r.err;
    // A refused command line must explain itself in exactly one line on standard error.
    if (c.status == 2) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

TEST(HeadlessSession, TimeLimitEndsWithStatus3) {
  TempDir data;
  writeFixturePictures(data.path);
  // The script waits for 30 against a limit of 5, so the limit must end the session first.
  const CommandResult r = runPetalys({"--headless", "--data", data.path.string(), "--keys",
                                      "Space Space wait:30", "--max-seconds", "5"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("limit"), std::string::npos) << r.err;
}

}  // namespace
