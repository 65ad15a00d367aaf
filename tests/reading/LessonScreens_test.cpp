// The table of the lesson's screens: each name once, keys a session takes, and each glossary
// entry's keys reach that term's own card, in either column of the list.
#include "reading/LessonScreens.h"

#include <gtest/gtest.h>

#include <set>

#include "backends/headless/KeyScript.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

TEST(LessonScreens, NamesAreUniqueAndKeysAreValid) {
  std::set<std::string> names;
  for (const petalys::LessonScreen& s : petalys::lessonScreens()) {
    EXPECT_TRUE(names.insert(s.name).second) << s.name << " twice";
    EXPECT_FALSE(s.caption.empty()) << s.name;
    EXPECT_NO_THROW(pc::KeyScript::parse(s.keys)) << s.name << ": " << s.keys;
  }
  EXPECT_EQ(petalys::keysTo("fleurs-card-etamine"), "Space Space Down Down Enter Enter Down Enter");
  EXPECT_THROW(petalys::lessonScreen("no-such-screen"), std::out_of_range);
}

TEST(LessonScreens, EachGlossaryEntryReachesItsOwnCard) {
  const std::filesystem::path data = std::filesystem::path(PETALYS_BUILD_DIR) / "data";
  int cards = 0;
  for (const petalys::LessonScreen& s : petalys::lessonScreens()) {
    if (!petalys::isGlossaryCard(s)) continue;
    ++cards;
    const Shot shot = session(s.keys, data);
    // The card's heading: the term in capitals without accents, as the name spells it.
    std::string heading;
    for (char c : shot.cells(14, 16, 20)) {
      if (c >= 'A' && c <= 'Z') heading += static_cast<char>(c - 'A' + 'a');
    }
    EXPECT_EQ("glossary-" + heading, s.name) << s.keys;
  }
  EXPECT_EQ(cards, 40);
}

}  // namespace
