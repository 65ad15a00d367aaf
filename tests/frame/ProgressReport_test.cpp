// The scripted session's --report file: the sections and pages the keys opened, in the order
// first reached, the score of a round answered with known answers, the time in the lesson; and a
// file that is whole or absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "exercises/DefinitionFacts.h"
#include "exercises/RoundGenerator.h"
#include "tests/support/TestSession.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

const std::string kClock = "2026-03-14 09:00:00";  // kMorning, the in-process sessions' start

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text between "name": [ and its closing bracket, spaces and line ends dropped.
std::string listIn(const std::string& json, const std::string& name) {
  const std::regex list("\"" + name + "\": \\[([^\\]]*)\\]");
  std::smatch m;
  if (!std::regex_search(json, m, list)) return "<no " + name + ">";
  std::string out;
  for (const char c : m[1].str()) {
    if (c != ' ' && c != '\n') out += c;
  }
  return out;
}

struct Report : ::testing::Test {
  void SetUp() override { writeFixturePictures(data.path); }
  CommandResult run(const std::string& keys, const fs::path& report) {
    return runPetalys({"--headless", "--data", data.path.string(), "--clock", kClock, "--keys", keys,
                       "--report", report.string()});
  }
  TempDir data, out;
};

TEST_F(Report, SectionsAndPagesInTheOrderFirstReached) {
  struct Case {
    std::string keys;
    std::string sections, pages;
  };
  const Case cases[] = {
      {kToMainMenu, "", ""},
      // Moving over a menu opens nothing; F1 and F2 are no section.
      {joinKeys({kToMainMenu, "Down Down Up F1 Esc F2 Esc"}), "", ""},
      // GENERALITES: its general page, then the examples of Dioïques; twice is once.
      {joinKeys({kToMainMenu, "Enter Space Down Enter Space Enter Space Esc Enter Space Esc"}),
       "\"GENERALITES\"", "{\"section\":\"GENERALITES\",\"page\":\"Dioïques\"}"},
      // FORMES then FLEURS: Corolles, the constitution and its Pétale card; then the plants'
      // page of the Fraisier, after QUITTER and N.
      {joinKeys({kToMainMenu, "Down Enter Enter Space Esc", "Down Enter Enter Enter Space Esc",
                 "Down Enter N", "Up Enter Down Enter Down Enter Space Esc"}),
       "\"FORMES\",\"FLEURS\"",
       "{\"section\":\"FORMES\",\"page\":\"Corolles\"},{\"section\":\"FLEURS\",\"page\":\"Constitution\"},"
       "{\"section\":\"FLEURS\",\"page\":\"Pétale\"},{\"section\":\"FLEURS\",\"page\":\"Types/Fleurs\"},"
       "{\"section\":\"FLEURS\",\"page\":\"Fraisier\"}"},
  };
  for (const Case& c : cases) {
    const fs::path file = out.path / "report.json";
    fs::remove(file);
    const CommandResult r = run(c.keys, file);
    ASSERT_EQ(r.status, 0) << c.keys << r.err;
    const std::string json = readAll(file);
    EXPECT_EQ(listIn(json, "sections"), c.sections) << c.keys << "\n" << json;
    EXPECT_EQ(listIn(json, "pages"), c.pages) << c.keys << "\n" << json;
    EXPECT_EQ(listIn(json, "rounds"), "") << json;
    EXPECT_TRUE(std::regex_search(json, std::regex("\"seconds\": [0-9]+\\.[0-9]{2}\n\\}\n$"))) << json;
  }
}

TEST_F(Report, EachRoundsScoreAndTheTimeInTheLesson) {
  // The round the exercises give at this clock, answered right but for the 2nd, 5th and 9th.
  const std::string toExercises = joinKeys({kToMainMenu, "F3"});
  Lesson opening(toExercises, data.path);
  opening.run();
  ASSERT_EQ(opening.program.roundSeeds.size(), 1u);
  const auto round = petalys::MakeRound(opening.program.roundSeeds[0], petalys::StudyDefinitions());
  ASSERT_EQ(round.size(), 10u);
  std::string keys = toExercises;
  for (std::size_t i = 0; i < round.size(); ++i) {
    const bool wrong = i == 1 || i == 4 || i == 8;
    const int entry = wrong ? (round[i].right + 1) % static_cast<int>(round[i].answers.size()) : round[i].right;
    for (int k = 0; k < entry; ++k) keys += " Down";
    keys += " Enter Space";
  }
  const fs::path file = out.path / "round.json";
  const fs::path longer = out.path / "longer.json";
  ASSERT_EQ(run(keys, file).status, 0);
  // A second round left at its first question counts for nothing; a wait is time in the lesson.
  ASSERT_EQ(run(joinKeys({keys, "Space wait:30 Esc"}), longer).status, 0);
  const std::string json = readAll(file), more = readAll(longer);
  EXPECT_EQ(listIn(json, "rounds"), "{\"score\":7,\"total\":10}") << json;
  EXPECT_EQ(listIn(more, "rounds"), "{\"score\":7,\"total\":10}") << more;
  const auto seconds = [](const std::string& text) {
    std::smatch m;
    return std::regex_search(text, m, std::regex("\"seconds\": ([0-9.]+)")) ? std::stod(m[1].str()) : -1.0;
  };
  EXPECT_GT(seconds(json), 0);
  EXPECT_GT(seconds(more), seconds(json) + 29.9);
}

TEST_F(Report, WholeOrAbsent) {
  const fs::path file = out.path / "report.json";
  // A bad key further down: the session is refused, and no report is left.
  CommandResult r = run(joinKeys({kToMainMenu, "Enter", "NoSuchKey"}), file);
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(fs::exists(file));
  // A folder that does not exist: said, status 1, nothing left behind.
  r = run(kToMainMenu, out.path / "none" / "report.json");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write " + (out.path / "none" / "report.json").string()), std::string::npos) << r.err;
  // A report over an old one replaces it, and leaves no temporary file.
  {
    std::ofstream old(file);
    old << "old";
  }
  ASSERT_EQ(run(kToMainMenu, file).status, 0);
  EXPECT_NE(readAll(file).find("\"sections\": []"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(out.path), fs::directory_iterator()), 1);
  // Only scripted sessions write one.
  r = runPetalys({"--report", file.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--report"), std::string::npos) << r.err;
}

}  // namespace
