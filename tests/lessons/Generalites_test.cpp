/*
 * Plays scripted key sessions from program start to the general page or its plant-type sub-menu,
 * then compares the resulting screen, tones, flags and file reads with expected ones. Helpers at
 * the top turn the lesson's own text tables and the fixture drawings into the expected description
 * box and left panel, so most tests compare whole regions. Sessions share no running state: a test
 * usually plays a baseline, plays a variant with more keys, and expects no difference or one exact
 * change. The tests cover the page, menu movement, the examples, the ways out, when drawings are
 * loaded, a missing file and the function keys.
 */
#include <gtest/gtest.h>

#include "lessons/GeneralitesSection.h"
#include "lessons/PlantTypePanels.h"
#include "tests/lessons/GeneralitesFormesSupport.h"

namespace {

using namespace genformes_test;
using petalys::kPlantTypeDescriptions;
using petalys::kPlantTypeExamples;

// Columns count from 1, so the 31 cells of each box line run from column 47 to column 77.
constexpr int kDescriptionColumn = 47;

// The four entries stand on rows 10 to 13 from column 51; the answer is the entry's number counted
// from 1.
int plantTypeHighlight(const Shot& shot) { return highlightedEntry(shot, 10, 4, 51); }

// The description box, rows 17 to 21 at column 47, as four lines (row 18 checked blank).
std::vector<std::string> descriptionBox(const Shot& shot) {
  EXPECT_EQ(shot.cells(18, kDescriptionColumn, 31), std::string(31, ' '));
  return {shot.cells(17, kDescriptionColumn, 31), shot.cells(19, kDescriptionColumn, 31),
          shot.cells(20, kDescriptionColumn, 31), shot.cells(21, kDescriptionColumn, 31)};
}
// Entries count from 1 and the table from 0. Pass 1 to 3 only: the box for entry 4 is compared
// with kRetourBox.
std::vector<std::string> description(int entry) {
  std::vector<std::string> lines;
  for (std::string_view l : kPlantTypeDescriptions[static_cast<std::size_t>(entry - 1)]) lines.push_back(utf8(l));
  return lines;
}
// Gives the box in descriptionBox's order: the heading on row 17, the two examples on rows 19 and
// 20, and a last line that must be blank, so no description text may remain on row 21.
std::vector<std::string> examples(int entry) {
  const auto& e = kPlantTypeExamples[static_cast<std::size_t>(entry - 1)];
  return {utf8(petalys::kExamplesHeading), utf8(e[0]), utf8(e[1]), std::string(31, ' ')};
}
// The text is the second of the four lines, which puts it on row 19.
const std::vector<std::string> kRetourBox = {std::string(31, ' '), "         Retour Menu           ",
                                             std::string(31, ' '), std::string(31, ' ')};

// Where each panel puts its drawings, in its order.
struct Placed {
  // Not owned: it points at one of the support header's constants, which last as long as the
  // program.
  const Picture* picture;
  int x, y;
};
// The order matters where drawings overlap. In the third panel coufle covers x 40 to 159 and y 8
// to 87, while flemal starts at (140,82) and flefem spans x 17 to 52 from y 80, so both must
// overwrite a corner of it.
const std::vector<Placed> kPanelPictures[3] = {
    {{&kFlemal, 130, 9}, {&kFlefem, 10, 74}},
    {{&kFlemal, 8, 55}, {&kFlefem, 147, 55}},
    {{&kCoufle, 40, 8}, {&kFlemal, 140, 82}, {&kFlefem, 17, 80}},
};

// The left panel (0,0)-(320,170) must be the empty panel with exactly the entry's drawings.
std::string panelMismatch(const Shot& shot, const Shot& emptyPanel, int entry) {
  // Starting from a real empty panel brings in its frame and background, so only the drawings have
  // to be added.
  std::vector<std::uint8_t> expected = emptyPanel.pixels;
  for (const Placed& d : kPanelPictures[entry - 1]) {
    for (int y = 0; y < d.picture->height; ++y) {
      for (int x = 0; x < d.picture->width; ++x) {
        // Pixels are stored row by row. Each one is replaced, black ones included, so a later
        // drawing hides what lies under it instead of mixing with it.
        expected[static_cast<std::size_t>(d.y + y) * pc::kScreenWidth + static_cast<std::size_t>(d.x + x)] =
            static_cast<std::uint8_t>(d.picture->pixel(x, y));
      }
    }
  }
  // Both limits are inclusive, so 321 by 171 pixels are compared, including any that a misplaced
  // drawing would leave outside its proper place.
  for (int y = 0; y <= 170; ++y) {
    for (int x = 0; x <= 320; ++x) {
      if (shot.pixel(x, y) != expected[static_cast<std::size_t>(y) * pc::kScreenWidth + x]) {
        return std::string("(") + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  }
  // An empty result means a match; otherwise a failing EXPECT_EQ prints the first wrong position.
  return "";
}

struct Generalites : ::testing::Test {
  FixtureFolder data;
  // Each call plays a new session from the start of the program, so two calls never influence each
  // other. With no further keys it stops at the sub-menu as first opened.
  Shot at(const std::string& more) { return session(joinKeys({kToPlantTypes, more}), data.dir.path); }
};

// The sizes count bytes, one per character in the PC's code page. The box helpers compare exactly
// 31 cells, so a table line of another length could not match.
TEST(GeneralitesTexts, FixedWidths) {
  for (std::string_view item : petalys::kPlantTypeMenuItems) EXPECT_EQ(item.size(), 14u);
  for (const auto& lines : kPlantTypeDescriptions) {
    for (std::string_view l : lines) EXPECT_EQ(l.size(), 31u) << utf8(l);
  }
  for (const auto& lines : kPlantTypeExamples) {
    for (std::string_view l : lines) EXPECT_EQ(l.size(), 31u) << utf8(l);
  }
  EXPECT_EQ(petalys::kExamplesHeading.size(), 31u);
  EXPECT_EQ(petalys::kRetourMenuLine.size(), 31u);
  // The hint's triangles are the PC's codes 17 and 16.
  EXPECT_EQ(petalys::kPlantTypeIntroTexts[4].text.substr(0, 4), "\x11--\x10");
}

TEST_F(Generalites, GeneralPageShowsItsTextsTheFlowerAndWaitsWithoutAClick) {
  const Shot menu = session(kToMainMenu, data.dir.path);
  const Shot shot = session(kToGeneralPage, data.dir.path);
  EXPECT_EQ(shot.cells(2, 35, 11), "GENERALITES");
  for (const petalys::LessonText& t : petalys::kGeneralPageTexts) {
    EXPECT_EQ(shot.cells(t.row, t.column, static_cast<int>(t.text.size())), utf8(t.text)) << t.row;
  }
  EXPECT_EQ(shot.cells(21, 50, 22), "Pressez une touche ...");
  // The shadowed frame: rows 2-22, columns 4-76, shade on columns 77-78 and along row 23.
  EXPECT_EQ(shot.cells(2, 4, 1), "╔");
  EXPECT_EQ(shot.cells(22, 76, 1), "╝");
  EXPECT_EQ(shot.cells(3, 77, 2), "░░");
  // The shade character takes several bytes in UTF-8, so the string is built by appending instead
  // of with a repeat count.
  std::string shade;
  for (int i = 0; i < 71; ++i) shade += "░";
  EXPECT_EQ(shot.cells(23, 6, 71), shade);
  EXPECT_EQ(pictureMismatch(shot, kCoufle, 350, 80), "");
  // Rows 1 and 24 were rolled away; nothing of the main menu is left above the frame.
  EXPECT_EQ(shot.inverseCells(1, 1, 80), std::string(80, '.'));
  EXPECT_EQ(shot.cells(24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(shot.tones.size(), menu.tones.size() + 1);  // the Enter of the main menu only
}

TEST_F(Generalites, SubMenuOpensOnMonoiquesWithItsPanelAndDescription) {
  const Shot shot = at("");
  const Shot page = session(kToGeneralPage, data.dir.path);
  // Up from the first entry wraps to Retour, whose panel holds no drawings, so this screen serves
  // as the empty panel.
  const Shot retour = at("Up");
  EXPECT_EQ(shot.cells(2, 44, 28), "Suivant  les  fleurs portées");
  EXPECT_EQ(shot.cells(5, 44, 6), "sont :");
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(shot.cells(9 + k, 51, 14), utf8(petalys::kPlantTypeMenuItems[static_cast<std::size_t>(k - 1)]));
  }
  EXPECT_EQ(plantTypeHighlight(shot), 1);
  EXPECT_EQ(descriptionBox(shot), description(1));
  EXPECT_EQ(panelMismatch(shot, retour, 1), "");
  // The empty panel: its frame with a black inside (rows 2-19, columns 2-38).
  EXPECT_EQ(retour.cells(1, 1, 1), "╔");
  EXPECT_EQ(retour.cells(20, 39, 1), "╝");
  for (int y = 8; y < 152; ++y) {
    for (int x = 8; x < 304; ++x) ASSERT_EQ(retour.pixel(x, y), 0) << x << "," << y;
  }
  // The status bar on row 23, and the general page still showing where nothing covers it.
  EXPECT_EQ(shot.cells(23, 3, 13), "[ F1 ]  Infos");
  EXPECT_EQ(shot.cells(23, 50, 19), "[ECH]  Pour quitter");
  EXPECT_EQ(shot.inverseCells(23, 2, 79), std::string(79, '#'));
  // This strip is columns 77 to 80 on rows 4 to 14, right of the sub-menu's block.
  EXPECT_EQ(firstDifference(shot, page, 640 - 8 * 4, 8 * 3, 639, 8 * 14 - 1), "");
  // The key that ended the page made no click.
  EXPECT_EQ(shot.clicks(), page.clicks());
}

TEST_F(Generalites, KeyEndingTheGeneralPageIsConsumed) {
  for (const char* pageKey : {"Down", "Up", "Enter", "Esc", "a", "3"}) {
    const Shot shot = session(joinKeys({kToGeneralPage, pageKey}), data.dir.path);
    EXPECT_EQ(firstDifference(shot, at("")), "") << pageKey;
    // The extra Down shows that the page's key did not leak into the menu: a leaked Down would
    // make this land on entry 3 instead of 2.
    const Shot next = session(joinKeys({kToGeneralPage, pageKey, "Down"}), data.dir.path);
    EXPECT_EQ(plantTypeHighlight(next), 2) << pageKey;
  }
}

TEST_F(Generalites, KeysMoveTheHighlightAndRedrawItsPanel) {
  // Capital H, P, K and M act as Up, Down, Left and Right because they equal the second bytes of
  // the PC's codes for those arrows. Their small forms, digits and Space leave the highlight where
  // it is.
  const struct {
    std::string keys;
    int entry;
  } cases[] = {
      {"Down", 2},  {"Down Down", 3}, {"Down Down Down", 4}, {"Down Down Down Down", 1},
      {"Up", 4},    {"Up Down", 1},   {"Up Up", 3},          {"Right", 2},
      {"Left", 4},  {"P", 2},         {"M", 2},              {"K", 4},
      {"H", 4},     {"1 2 3 4", 1},   {"Down 4", 2},         {"Down Down 1", 3},
      {"p h m k a", 1}, {"Space", 1},
  };
  const Shot start = at("");
  const Shot retour = at("Up");
  for (const auto& c : cases) {
    const Shot shot = at(c.keys);
    EXPECT_EQ(plantTypeHighlight(shot), c.entry) << c.keys;
    if (c.entry == 4) {
      EXPECT_EQ(descriptionBox(shot), kRetourBox) << c.keys;
      EXPECT_EQ(firstDifference(shot, retour, 0, 0, 320, 170), "") << c.keys;
    } else {
      EXPECT_EQ(descriptionBox(shot), description(c.entry)) << c.keys;
      EXPECT_EQ(panelMismatch(shot, retour, c.entry), "") << c.keys;
    }
    // Keys are separated by single spaces, so "Down Down 1" has two spaces and counts as three
    // keys. Keys that move nothing must click too.
    const int typed = static_cast<int>(std::count(c.keys.begin(), c.keys.end(), ' ')) + 1;
    EXPECT_EQ(shot.clicks() - start.clicks(), typed) << c.keys;
    EXPECT_EQ(shot.otherTones(), start.otherTones()) << c.keys;
  }
  // Round trips give the first screen back exactly: block, panel and description.
  for (const char* trip : {"Down Up", "Up Down", "Down Down Down Down", "Down Down Up Up", "2 Down Up 1"}) {
    EXPECT_EQ(firstDifference(at(trip), start), "") << trip;
  }
}

TEST_F(Generalites, ExamplesLastExactlyOneKey) {
  for (int entry = 1; entry <= 3; ++entry) {
    // The moves that reach the entry from the first one, none for entry 1.
    const std::string to = std::vector<std::string>{"", "Down", "Down Down"}[static_cast<std::size_t>(entry - 1)];
    const Shot before = at(to);
    const Shot shown = at(joinKeys({to, "Enter"}));
    EXPECT_EQ(descriptionBox(shown), examples(entry)) << entry;
    EXPECT_EQ(plantTypeHighlight(shown), entry);
    EXPECT_EQ(firstDifference(shown, before, 0, 0, 320, 170), "") << "the panel is left alone";
    EXPECT_EQ(shown.clicks(), before.clicks() + 1);
    // Whatever the next key is, it only brings the description back, without a click.
    for (const char* key : {"Down", "Up", "Esc", "Enter", "a", "2"}) {
      const Shot back = at(joinKeys({to, "Enter", key}));
      EXPECT_EQ(firstDifference(back, before), "") << entry << " " << key;
      EXPECT_EQ(back.clicks(), shown.clicks()) << key;
      EXPECT_EQ(back.otherTones(), before.otherTones()) << key;
    }
    // Enter again and again alternates; the menu goes on from the same entry.
    EXPECT_EQ(descriptionBox(at(joinKeys({to, "Enter Enter Enter"}))), examples(entry));
    // Esc is used up by the examples and does not leave the menu, so Down moves on one entry: from
    // 3 it gives 3 % 4 + 1 = 4.
    EXPECT_EQ(plantTypeHighlight(at(joinKeys({to, "Enter Esc Down"}))), entry % 4 + 1);
  }
}

TEST_F(Generalites, RetourBeepsAndEscDoesNotBothBackToTheMainMenu) {
  const Shot menu = session(kToMainMenu, data.dir.path);
  const Shot menuNext = session(kToMainMenu + " Down", data.dir.path);
  const struct {
    std::string keys;
    bool beeps;
  } ways[] = {
      {"Up Enter", true}, {"Down Down Down Enter", true}, {"Down Enter Space Up Up Enter", true},
      {"Esc", false},     {"Down Esc", false},            {"Down Down Esc", false},
      {"Up Esc", false},  {"Enter Space Esc", false},
  };
  for (const auto& way : ways) {
    Lesson s(joinKeys({kToPlantTypes, way.keys}), data.dir.path);
    // The run gives -1 when the typed keys run out with the program still waiting, so leaving the
    // sub-menu has not ended the program.
    ASSERT_EQ(s.run(), -1);
    const Shot shot = shotOf(s);
    EXPECT_EQ(firstDifference(shot, menu), "") << way.keys;
    const std::vector<pc::ToneRecord> beeps = [&] {
      std::vector<pc::ToneRecord> out;
      for (const pc::ToneRecord& t : shot.tones) {
        if (!Shot::isClick(t)) out.push_back(t);
      }
      return out;
    }();
    // The way to the main menu already has tones that are not clicks; subtracting them leaves what
    // the sub-menu added.
    ASSERT_EQ(beeps.size() - static_cast<std::size_t>(menu.otherTones()), way.beeps ? 1u : 0u) << way.keys;
    if (way.beeps) {
      // The beep comes right after the click of the Enter that left, and is the last sound.
      EXPECT_TRUE(Shot::isClick(shot.tones[shot.tones.size() - 2])) << way.keys;
      EXPECT_FALSE(Shot::isClick(shot.tones.back()));
      // The PC's beep: 800 Hz for a quarter of a second.
      EXPECT_EQ(shot.tones.back().frequencyHz, 800) << way.keys;
      EXPECT_NEAR(shot.tones.back().durationSeconds, 0.25, 1e-9) << way.keys;
    }
    // The main menu has the keys again.
    EXPECT_EQ(firstDifference(session(joinKeys({kToPlantTypes, way.keys, "Down"}), data.dir.path), menuNext), "")
        << way.keys;
  }
}

TEST_F(Generalites, FlowerDrawingsAreReadOnceAndOnlyByMonoiques) {
  // The first Esc returns to the main menu and Enter Space opens the sub-menu a second time, so a
  // single read of each file shows that the second visit reused the loaded drawings.
  const Shot shot = session(joinKeys({kToPlantTypes, "Down Down Enter Space Esc Enter Space Down Down Esc"}),
                            data.dir.path);
  EXPECT_EQ(shot.timesRead("flemal.des"), 1);
  EXPECT_EQ(shot.timesRead("flefem.des"), 1);
  const auto flemal = std::find(shot.read.begin(), shot.read.end(), "flemal.des");
  ASSERT_NE(flemal + 1, shot.read.end());
  // The two files are read one straight after the other, flemal.des first.
  EXPECT_EQ(*(flemal + 1), "flefem.des");
  EXPECT_EQ(shot.flags[petalys::kFlowerSexesFlag], 1);
  // The general page reads nothing: coufle.des was read by the main menu.
  EXPECT_EQ(session(kToGeneralPage, data.dir.path).timesRead("flemal.des"), 0);
}

TEST_F(Generalites, MissingFlowerDrawingShowsTheErrorAndIsReadAgainNextVisit) {
  for (const std::string missing : {"flemal.des", "flefem.des"}) {
    // A folder of its own for each case, because a file is removed from it and later put back.
    FixtureFolder folder;
    std::filesystem::remove(folder.dir.path / missing);
    Lesson s(kToPlantTypes, folder.dir.path);
    ASSERT_EQ(s.run(), -1);
    Shot shot = shotOf(s);
    EXPECT_EQ(shot.mode, pc::ScreenMode::Text) << missing;
    EXPECT_EQ(shot.cells(12, 33, 16), "Fichier absent :");
    EXPECT_EQ(shot.cells(13, 33, 10), missing);
    EXPECT_EQ(shot.flags[petalys::kFlowerSexesFlag], 0);
    // flemal.des is read first, so it counts once when only flefem.des is missing. A file that is
    // absent is not counted as read.
    EXPECT_EQ(shot.timesRead("flemal.des"), missing == "flefem.des" ? 1 : 0);

    // A key: the main menu afresh, GENERALITES highlighted. With the file back, the next visit
    // reads both files again, since the flag was not set.
    folder.restore(missing);
    shot = resumeAfterError(s, "x");
    EXPECT_EQ(shot.mode, pc::ScreenMode::Graphics);
    EXPECT_EQ(highlightedEntry(shot, 16, 4, 66), 1);
    EXPECT_EQ(firstDifference(shot, session(kToMainMenu, folder.dir.path)), "");
    shot = resumeAfterError(s, "x Enter Space");
    // With flefem.des missing at first, flemal.des is read on both visits, giving 2. Otherwise its
    // only successful read is on the second visit.
    EXPECT_EQ(shot.timesRead("flemal.des"), missing == "flefem.des" ? 2 : 1);
    EXPECT_EQ(shot.timesRead("flefem.des"), 1);
    EXPECT_EQ(shot.flags[petalys::kFlowerSexesFlag], 1);
    EXPECT_EQ(firstDifference(shot, session(kToPlantTypes, folder.dir.path)), "") << missing;
  }
}

TEST_F(Generalites, FunctionKeysGiveTheScreenBackExactly) {
  for (const char* trap : {"F1", "F2", "F10"}) {
    const std::string openClose = trapOpenAndClose(trap);
    // On the general page, in the sub-menu, and over the examples, each still waiting for its key.
    const std::string places[] = {"", "Space", "Space Down", "Space Down Enter"};
    for (const std::string& place : places) {
      const Shot before = session(joinKeys({kToGeneralPage, place}), data.dir.path);
      const Shot after = session(joinKeys({kToGeneralPage, place, openClose}), data.dir.path);
      EXPECT_EQ(after.mode, pc::ScreenMode::Graphics) << trap << " " << place;
      EXPECT_EQ(firstDifference(after, before), "") << trap << " " << place;
      // One more key shows that the program went back to the same wait: Down must still open the
      // sub-menu from the page, move the highlight in it, or close the examples.
      EXPECT_EQ(firstDifference(session(joinKeys({kToGeneralPage, place, openClose, "Down"}), data.dir.path),
                                session(joinKeys({kToGeneralPage, place, "Down"}), data.dir.path)),
                "")
          << trap << " " << place;
    }
  }
}

}  // namespace
