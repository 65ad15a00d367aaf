/*
 * Runs the whole program on typed key scripts and checks the FORMES menu page and its two picture
 * pages by what is left on screen, the tones heard and the files read. Most checks compare two
 * sessions: one takes a detour through a page, a key or a trap, the other goes straight there, and
 * the pixels must match. Each such session starts from scratch, so only the fixture folder is
 * shared. The missing-picture test instead keeps one program alive, because what it remembers
 * after a failed read is the point. The texts are also checked directly, as tables.
 */
#include <gtest/gtest.h>

#include "lessons/CorollesPage.h"
#include "lessons/FormesSection.h"
#include "lessons/InflorescencesPage.h"
#include "tests/lessons/GeneralitesFormesSupport.h"

namespace {

using namespace genformes_test;

const std::string kToCorolles = keysTo("formes-corolles");
const std::string kToInflorescences = keysTo("formes-inflorescences");

// The three entries start on row 10 at column 51, so the result is 1 to 3 from the top.
int formesHighlight(const Shot& shot) { return highlightedEntry(shot, 10, 3, 51); }

// The byte length of a table text serves as its cell count, so the tables must hold one byte per
// character; utf8() converts the text only for the comparison.
void expectTexts(const Shot& shot, std::span<const petalys::LessonText> texts) {
  for (const petalys::LessonText& t : texts) {
    EXPECT_EQ(shot.cells(t.row, t.column, static_cast<int>(t.text.size())), utf8(t.text))
        << t.row << "," << t.column;
  }
}

// Row 23 carries the status bar: white from column 2 on, with the keys in black.
bool hasStatusLine(const Shot& shot) {
  // Both parts are needed for true: 79 inverse cells reach from column 2 to column 80, and the key
  // text must be there too.
  return shot.inverseCells(23, 2, 79) == std::string(79, '#') && shot.cells(23, 3, 13) == "[ F1 ]  Infos";
}

struct Formes : ::testing::Test {
  FixtureFolder data;
  // An empty string gives the FORMES page as it first opens.
  Shot at(const std::string& more) { return session(joinKeys({kToFormes, more}), data.dir.path); }
};

TEST(FormesTexts, FixedWidths) {
  for (std::string_view item : petalys::kFormesMenuItems) EXPECT_EQ(item.size(), 14u);
  EXPECT_EQ(petalys::kCorollesTexts[0].text.size(), 70u);
  EXPECT_EQ(petalys::kCorollesTexts[4].text, std::string(70, '-'));
  EXPECT_EQ(petalys::kCorollesTexts[7].text, std::string(70, '-'));
  EXPECT_EQ(petalys::kInflorescencesTexts[0].text.size(), 80u);
  for (const petalys::LessonText& t : petalys::kInflorescencesTexts) {
    // The title on row 1 is left out, as it has its own width of 80.
    if (t.text.starts_with('-') && t.row > 1) {
      EXPECT_EQ(t.text, std::string(20, '-')) << t.row;
    }
    // This is the last column used: 20 dashes from column 61 end at 80 and pass, from column 62
    // they would end at 81.
    EXPECT_LE(t.column + static_cast<int>(t.text.size()) - 1, 80) << t.row;
  }
}

TEST_F(Formes, PageShowsItsTextsStatusLineAndCorollesHighlighted) {
  const Shot menu = session(kToMainMenu + " Down", data.dir.path);
  const Shot shot = at("");
  EXPECT_EQ(shot.cells(2, 31, 8), " FORMES ");
  expectTexts(shot, petalys::kFormesPageTexts);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(shot.cells(9 + k, 51, 14), utf8(petalys::kFormesMenuItems[static_cast<std::size_t>(k - 1)]));
  }
  EXPECT_EQ(formesHighlight(shot), 1);
  // The white block around the entries, the frame on rows 2-16 and columns 4-67, its shade.
  EXPECT_EQ(shot.pixel(393, 54), 1);
  // Cells are 8 pixels wide, so the entries cover x = 400 to 511; this point and the one before
  // lie outside them on opposite sides.
  EXPECT_EQ(shot.pixel(519, 116), 1);
  EXPECT_EQ(shot.cells(2, 4, 1), "╔");
  EXPECT_EQ(shot.cells(16, 67, 1), "╝");
  EXPECT_EQ(shot.cells(17, 68, 2), "░░");
  EXPECT_TRUE(hasStatusLine(shot));
  // Everything else rolled away: the main menu's picture and bar are gone.
  for (int row : {1, 18, 19, 20, 21, 24}) EXPECT_EQ(shot.cells(row, 1, 80), std::string(80, ' ')) << row;
  EXPECT_EQ(shot.otherTones(), menu.otherTones());
}

TEST_F(Formes, KeysMoveTheHighlightWithWrapAndEveryKeyClicks) {
  // The entry is the highlight expected after the keys, starting from entry 1. Capital P and M
  // move like Down, H and K like Up; digits and small letters move nothing but still click.
  const struct {
    std::string keys;
    int entry;
  } cases[] = {
      {"Down", 2}, {"Down Down", 3}, {"Down Down Down", 1}, {"Up", 3}, {"Up Down", 1}, {"Up Up", 2},
      {"Right", 2}, {"Left", 3},     {"P", 2},             {"M", 2},  {"K", 3},      {"H", 3},
      {"1 2 3 4", 1}, {"Down 4", 2}, {"p h m k a", 1},     {"Space", 1},
  };
  const Shot start = at("");
  for (const auto& c : cases) {
    const Shot shot = at(c.keys);
    EXPECT_EQ(formesHighlight(shot), c.entry) << c.keys;
    // Keys are parted by single spaces, so "p h m k a" has four spaces and must give five clicks.
    const int typed = static_cast<int>(std::count(c.keys.begin(), c.keys.end(), ' ')) + 1;
    EXPECT_EQ(shot.clicks() - start.clicks(), typed) << c.keys;
    EXPECT_EQ(shot.otherTones(), start.otherTones()) << c.keys;
  }
  // Comparing every pixel also finds traces that the highlight alone would not show.
  for (const char* trip : {"Down Up", "Up Down", "Down Down Down", "1 Down 3 Up 4"}) {
    EXPECT_EQ(firstDifference(at(trip), start), "") << trip;
  }
}

TEST_F(Formes, RetourBeepsAndEscDoesNotBothBackToTheMainMenu) {
  const Shot menu = session(kToMainMenu + " Down", data.dir.path);
  const Shot menuNext = session(kToMainMenu + " Down Down", data.dir.path);
  // In "Enter Space Up Enter", Space ends the corolla page, Up wraps from entry 1 to 3, and Enter
  // leaves with a beep. In "Enter Esc Esc" the first Esc ends only the picture page.
  const struct {
    std::string keys;
    bool beeps;
  } ways[] = {
      {"Up Enter", true}, {"Down Down Enter", true}, {"Enter Space Up Enter", true},
      {"Esc", false},     {"Down Esc", false},       {"Up Esc", false}, {"Enter Esc Esc", false},
  };
  for (const auto& way : ways) {
    const Shot shot = at(way.keys);
    EXPECT_EQ(firstDifference(shot, menu), "") << way.keys;
    EXPECT_EQ(shot.otherTones() - menu.otherTones(), way.beeps ? 1 : 0) << way.keys;
    if (way.beeps) {
      // The beep follows the click of the Enter that left.
      EXPECT_TRUE(Shot::isBeep(shot.tones.back())) << way.keys;
      EXPECT_TRUE(Shot::isClick(shot.tones[shot.tones.size() - 2])) << way.keys;
    }
    // One more Down must move the main menu on from FORMES, which shows that it reads keys again.
    EXPECT_EQ(firstDifference(at(way.keys + " Down"), menuNext), "") << way.keys;
  }
}

TEST_F(Formes, CorollaPageShowsItsPictureAndTextsWithoutStatusLine) {
  const Shot shot = session(kToCorolles, data.dir.path);
  expectTexts(shot, petalys::kCorollesTexts);
  EXPECT_EQ(pictureMismatch(shot, kDefault, 58, 36), "");
  EXPECT_FALSE(hasStatusLine(shot));
  // A missing key text alone makes hasStatusLine false, so the bar's white is checked separately,
  // column 1 included.
  EXPECT_EQ(shot.inverseCells(23, 1, 80), std::string(80, '.'));
  // The screen was cleared: nothing of the FORMES page is left.
  EXPECT_EQ(shot.cells(2, 1, 80), std::string(80, ' '));
  EXPECT_EQ(shot.cells(12, 51, 14), std::string(14, ' '));
}

TEST_F(Formes, InflorescencePageShowsItsPictureInvertedAndTexts) {
  const Shot shot = session(kToInflorescences, data.dir.path);
  expectTexts(shot, petalys::kInflorescencesTexts);
  // The last argument asks for the picture inverted, unlike on the corolla page.
  EXPECT_EQ(pictureMismatch(shot, kDefault, 164, 52, true), "");
  EXPECT_FALSE(hasStatusLine(shot));
  EXPECT_EQ(shot.cells(2, 1, 80), std::string(80, ' '));
  // Nothing printed scrolled the screen: the title is still on row 1, the last lines on row 23.
  EXPECT_EQ(shot.cells(24, 1, 80), std::string(80, ' '));
}

TEST_F(Formes, PicturePagesLastOneKeyAndGiveTheFormesPageBack) {
  const struct {
    std::string to;  // from the FORMES page to the entry
    // Entry 2 is reached from both sides: "Up Up" goes 1, 3, 2.
    int entry;
  } pages[] = {{"", 1}, {"Down", 2}, {"Up Up", 2}};
  for (const auto& page : pages) {
    const Shot before = at(page.to);
    for (const char* key : {"Esc", "Enter", "Down", "Up", "a", "1", "Space"}) {
      const Shot back = at(joinKeys({page.to, "Enter", key}));
      EXPECT_EQ(firstDifference(back, before), "") << page.to << " / " << key;
      EXPECT_EQ(formesHighlight(back), page.entry);
      // The one extra click belongs to the Enter that opened the page.
      EXPECT_EQ(back.clicks(), before.clicks() + 1) << "the page's key makes no click";
      EXPECT_EQ(back.otherTones(), before.otherTones());
    }
    // Keys typed ahead while the page shows are lost, after the first, which ends it.
    const Shot typedAhead = at(joinKeys({page.to, "Enter,Down,Down"}));
    EXPECT_EQ(firstDifference(typedAhead, before), "") << page.to;
    // The first Down ends the page, the two typed with it are dropped, and only the separate one
    // moves the menu: entry 1 gives 2, entry 2 gives 3.
    EXPECT_EQ(formesHighlight(at(joinKeys({page.to, "Enter,Down,Down,Down Down"}))), page.entry % 3 + 1);
    // The menu goes on from the same entry.
    EXPECT_EQ(formesHighlight(at(joinKeys({page.to, "Enter Esc Down"}))), page.entry % 3 + 1);
  }
}

TEST_F(Formes, EachPictureIsReadOnceInARun) {
  // Both pages are opened twice before the Esc that leaves FORMES, so a count of one means the
  // second opening used the stored picture.
  const Shot shot = at("Enter Esc Enter Esc Down Enter Esc Enter Esc Esc Down Enter Enter Esc Down Enter Esc");
  EXPECT_EQ(shot.timesRead("formes.des"), 1);
  EXPECT_EQ(shot.timesRead("inflor.des"), 1);
  EXPECT_EQ(shot.flags[petalys::kCorollaPictureFlag], 1);
  EXPECT_EQ(shot.flags[petalys::kInflorescencePictureFlag], 1);
  // The FORMES page itself reads nothing, and each page only its own picture.
  EXPECT_EQ(at("").read, session(kToMainMenu, data.dir.path).read);
  EXPECT_EQ(at("Enter").timesRead("inflor.des"), 0);
  EXPECT_EQ(at("Down Enter").timesRead("formes.des"), 0);
}

TEST_F(Formes, MissingPictureShowsTheErrorAndIsReadOnTheNextVisit) {
  const struct {
    std::string file, toPage;
    int flag;
  } cases[] = {
      {"formes.des", "Enter", petalys::kCorollaPictureFlag},
      {"inflor.des", "Down Enter", petalys::kInflorescencePictureFlag},
  };
  for (const auto& c : cases) {
    FixtureFolder folder;
    std::filesystem::remove(folder.dir.path / c.file);
    Lesson s(joinKeys({kToFormes, c.toPage}), folder.dir.path);
    // -1 means that the keys ran out while the program was still waiting.
    ASSERT_EQ(s.run(), -1);
    Shot shot = shotOf(s);
    EXPECT_EQ(shot.mode, pc::ScreenMode::Text) << c.file;
    EXPECT_EQ(shot.cells(12, 33, 16), "Fichier absent :");
    EXPECT_EQ(shot.cells(13, 33, 10), c.file);
    // The flag must stay 0 after the failure, or the next visit would not read the file.
    EXPECT_EQ(shot.flags[c.flag], 0);

    folder.restore(c.file);
    shot = resumeAfterError(s, "x");
    EXPECT_EQ(firstDifference(shot, session(kToMainMenu, folder.dir.path)), "") << c.file;
    // The main menu came back with its first entry highlighted, so Down Enter leads to FORMES
    // again.
    shot = resumeAfterError(s, joinKeys({"x Down Enter", c.toPage}));
    EXPECT_EQ(shot.timesRead(c.file), 1);
    EXPECT_EQ(shot.flags[c.flag], 1);
    EXPECT_EQ(firstDifference(shot, session(joinKeys({kToFormes, c.toPage}), folder.dir.path)), "") << c.file;
  }
}

TEST_F(Formes, FunctionKeysOnAPicturePageBringItBackStillWaiting) {
  for (const char* trap : {"F1", "F2", "F10"}) {
    const std::string openClose = trapOpenAndClose(trap);
    // The empty string stands for the FORMES page itself, without a picture page open.
    for (const std::string& page : {std::string("Enter"), std::string("Down Enter"), std::string("")}) {
      const Shot before = at(page);
      const Shot after = at(joinKeys({page, openClose}));
      EXPECT_EQ(after.mode, pc::ScreenMode::Graphics) << trap << " " << page;
      EXPECT_EQ(firstDifference(after, before), "") << trap << " " << page;
      // The page still waits for its key, which brings the FORMES page back.
      EXPECT_EQ(firstDifference(at(joinKeys({page, openClose, "x"})), at(joinKeys({page, "x"}))), "") << trap << " " << page;
    }
  }
}

}  // namespace
