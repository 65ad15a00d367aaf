// The corrected edition: every corrected text fits the field of the text it replaces, every
// correction is used, the corrected screens change only text cells (never a drawing, a frame or
// a highlight) and show none of the original's faults, and the default edition stays the
// original.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reading/LessonScreens.h"
#include "glossary/DefinitionCards.h"
#include "glossary/TermTable.h"
#include "frame/MainMenu.h"
#include "glossary/GlossaryScreen.h"
#include "lessons/ConstitutionScreen.h"
#include "lessons/ContentsScreen.h"
#include "lessons/CorollesPage.h"
#include "lessons/CorrectedTexts.h"
#include "lessons/FleursSection.h"
#include "lessons/FlowerPartCards.h"
#include "lessons/FormesSection.h"
#include "lessons/GeneralitesSection.h"
#include "lessons/InflorescencesPage.h"
#include "lessons/ParticularConstitutions.h"
#include "lessons/PlantPages.h"
#include "lessons/PlantTypePanels.h"
#include "lessons/PointerLines.h"
#include "lessons/QuitScreen.h"
#include "lessons/TeacherNotes.h"
#include "lessons/TitleSequence.h"
#include "tests/support/TestSession.h"

namespace {

using petalys::Correction;
using petalys::Edition;
using namespace testing_support;

const std::filesystem::path kPictures = std::filesystem::path(PETALYS_BUILD_DIR) / "data";

// Where a text is printed and how much room it has: the same width (a menu entry, a box line, a
// label, a ticker text whose length sets the steps), or the cells up to the last column of
// the frame or screen it is printed in.
struct Field {
  std::string where;
  std::string_view original;
  int column;
  int lastColumn;  // 0: the corrected text has the original's width
  std::span<const Correction> table;
};

constexpr std::span<const Correction> kLessons = petalys::kLessonCorrections;

void addTexts(std::vector<Field>& out, const std::string& where, std::span<const petalys::LessonText> texts,
              int lastColumn) {
  for (const petalys::LessonText& t : texts) out.push_back({where, t.text, t.column, lastColumn, kLessons});
}
void addFixed(std::vector<Field>& out, const std::string& where, std::span<const std::string_view> texts,
              std::span<const Correction> table = kLessons) {
  for (std::string_view t : texts) out.push_back({where, t, 1, 0, table});
}

std::vector<Field> allFields() {
  std::vector<Field> f;
  // The title: the series line on its row, the ticker's parts at their lengths.
  f.push_back({"series title", petalys::kSeriesLine, 1, 80, kLessons});
  addFixed(f, "title ticker",
           std::vector<std::string_view>{petalys::kAboutVolume, petalys::kBannerLine, petalys::kAuthorLine,
                                         petalys::kPressAKey});
  // The main menu and the contents, help and quit screens.
  addFixed(f, "main menu", petalys::kMainMenuItems, petalys::kMainMenuCorrections);
  addFixed(f, "main menu", std::vector<std::string_view>{petalys::kMainMenuTitle}, petalys::kMainMenuCorrections);
  for (const petalys::PlacedText& t : petalys::kContents) f.push_back({"contents", t.text, t.column, 75, kLessons});
  addFixed(f, "help ticker", std::vector<std::string_view>{petalys::kTickerInstructions, petalys::kTickerEsc});
  f.push_back({"quit question", petalys::kQuestion, 18, 80, kLessons});
  // GENERALITES: the page inside its frame (columns 5-75), the sub-menu box (43-72), the menu
  // and the description box.
  addFixed(f, "GENERALITES title", std::vector<std::string_view>{petalys::kGeneralitesTitle.text});
  addTexts(f, "GENERALITES page", petalys::kGeneralPageTexts, 75);
  addTexts(f, "GENERALITES page", std::span(&petalys::kGeneralPagePrompt, 1), 75);
  addTexts(f, "plant-type box", petalys::kPlantTypeIntroTexts, 72);
  addFixed(f, "plant-type menu", petalys::kPlantTypeMenuItems);
  for (const auto& lines : petalys::kPlantTypeDescriptions) addFixed(f, "plant-type description", lines);
  for (const auto& lines : petalys::kPlantTypeExamples) addFixed(f, "plant-type examples", lines);
  addFixed(f, "plant-type box",
           std::vector<std::string_view>{petalys::kExamplesHeading, petalys::kBlankDescriptionLine,
                                         petalys::kRetourMenuLine});
  // FORMES: the page in its frame (columns 5-66), the menu, the corolla and inflorescence
  // pages on the whole screen; their titles and rules keep their widths.
  addFixed(f, "FORMES title", std::vector<std::string_view>{petalys::kFormesTitle.text});
  addTexts(f, "FORMES page", petalys::kFormesPageTexts, 66);
  addFixed(f, "FORMES menu", petalys::kFormesMenuItems);
  addFixed(f, "corolla page rules",
           std::vector<std::string_view>{petalys::kCorollesTexts[0].text, petalys::kCorollesTexts[4].text,
                                         petalys::kCorollesTexts[7].text});
  addTexts(f, "corolla page", petalys::kCorollesTexts, 80);
  addFixed(f, "inflorescence page title", std::vector<std::string_view>{petalys::kInflorescencesTexts[0].text});
  addTexts(f, "inflorescence page", petalys::kInflorescencesTexts, 80);
  // FLEURS: the menus, the constitution screen's titles and hint, every label of a drawing.
  addFixed(f, "FLEURS menu", petalys::kFleursMenuItems);
  addFixed(f, "flower-part menu", petalys::kFlowerPartMenuItems);
  addFixed(f, "constitution screen",
           std::vector<std::string_view>{petalys::kConstitutionTitle, petalys::kConstitutionSubtitle});
  addFixed(f, "constitution hint", petalys::kConstitutionHint);
  addFixed(f, "plants menu", petalys::kConstitutionsMenuItems);
  addFixed(f, "plants menu",
           std::vector<std::string_view>{petalys::kConstitutionsTitle, petalys::kConstitutionsSubtitle});
  for (const petalys::PictureMarks& marks : petalys::kLabelledPictures) {
    for (const petalys::Leader& leader : marks.leaders) {
      f.push_back({"label on " + std::string(marks.picture), leader.label, 1, 0, kLessons});
    }
  }
  f.push_back({"label on calic2.des", petalys::kCaliceCard.label, 1, 0, kLessons});
  // The plant pages, inside the page's frame (up to column 78).
  for (std::span<const petalys::PageText> page : petalys::kPlantPageTexts) {
    for (const petalys::PageText& t : page) f.push_back({"plant page", t.text, t.column, 78, kLessons});
  }
  // The glossary's instructions, inside the box (up to column 50).
  for (const petalys::Instruction& line : petalys::kInstructions) {
    f.push_back({"glossary instructions", line.text, petalys::kInstructionColumn, 50,
                 petalys::kInstructionCorrections});
  }
  return f;
}

TEST(CorrectedEdition, EveryCorrectedTextFitsItsField) {
  for (const Field& field : allFields()) {
    const std::string_view shown = petalys::InEdition(Edition::Corrigee, field.table, field.original);
    if (field.lastColumn == 0) {
      EXPECT_EQ(shown.size(), field.original.size())
          << field.where << ": \"" << utf8(shown) << "\" for \"" << utf8(field.original) << "\"";
    } else {
      EXPECT_LE(field.column + static_cast<int>(shown.size()) - 1, field.lastColumn)
          << field.where << ": \"" << utf8(shown) << "\"";
    }
    // The original edition shows the original, whatever the table says.
    EXPECT_EQ(petalys::InEdition(Edition::Origine, field.table, field.original), field.original);
  }
}

// A correction whose key is no text of the lesson would never show: each one replaces a text
// that some field prints, differs from it, and is the only one for that text.
TEST(CorrectedEdition, EveryCorrectionReplacesAPrintedText) {
  const std::vector<Field> fields = allFields();
  for (std::span<const Correction> table :
       {kLessons, std::span<const Correction>(petalys::kMainMenuCorrections),
        std::span<const Correction>(petalys::kInstructionCorrections)}) {
    std::set<std::string_view> keys;
    for (const Correction& c : table) {
      EXPECT_TRUE(keys.insert(c.original).second) << "twice: \"" << utf8(c.original) << "\"";
      EXPECT_NE(c.corrected, c.original) << "\"" << utf8(c.original) << "\"";
      bool printed = false;
      for (const Field& field : fields) printed |= field.table.data() == table.data() && field.original == c.original;
      EXPECT_TRUE(printed) << "no field prints \"" << utf8(c.original) << "\"";
    }
  }
}

// One character cell of a screen read back as text, and whether it shows a drawing (a glyph the
// font does not have, or block and box characters) rather than text or nothing.
std::string cellAt(const Shot& shot, int row, int column) { return shot.cells(row, column, 1); }
bool showsDrawing(const std::string& cell) {
  std::size_t at = 0;
  const char32_t c = cell.empty() ? U' ' : pc::decodeUtf8(cell, at);
  return c == U'\uFFFD' || (c >= U'\u2500' && c <= U'\u259F');  // no glyph of the font; boxes, blocks
}

struct Screen {
  std::string caption;
  std::string keys;
};
std::vector<Screen> everyScreen() {
  std::vector<Screen> screens;
  for (const petalys::LessonScreen& s : petalys::lessonScreens()) {
    if (s.inBooklet) screens.push_back({s.caption, s.keys});
  }
  screens.push_back({"quit question", kToMainMenu + " Down Down Down Enter"});
  return screens;
}

Shot sessionIn(Edition edition, const std::string& keys) {
  Lesson s(keys, kPictures);
  s.program.edition = edition;
  EXPECT_EQ(s.run(), -1) << keys;
  return shotOf(s);
}

// The faults of the original texts that no corrected screen may show.
constexpr std::string_view kFaults[] = {
    "bisexueés", "trés ", "Genet", "pistilées", "Pistilée", "3éme", "Paquerette", "flèchées", "Akene",
    "Pedoncule", "Petale", "Eglantier", "Etamine", "GENERALITES", "DIFFERENT", "FECONDATION", "par endroit ",
    "Voulez vous", "drupe à pépins", "Rameau:", "(ou grappe)", "( ", " )", " ,", "tiges.Ces", "simple,les",
    "pistil(", "<ENTREE>", "[ENTREE]", "au moment de la fécondation", "au calice", "soudure de plusieurs",
};

// Screen by screen, in the lesson's order (the booklet's screens and the quit question): the
// corrected screen differs from the original only in cells that held text or nothing, each still
// readable; the highlights and the screen mode are the same; the corrected text is free of the
// original's faults.
TEST(CorrectedEdition, ChangesOnlyTextCellsOnEveryScreen) {
  if (!std::filesystem::exists(kPictures / "coufle.des")) GTEST_SKIP() << "no pictures in " << kPictures;
  for (const Screen& screen : everyScreen()) {
    SCOPED_TRACE(screen.caption);
    const Shot original = sessionIn(Edition::Origine, screen.keys);
    const Shot corrected = sessionIn(Edition::Corrigee, screen.keys);
    ASSERT_EQ(corrected.mode, original.mode);
    EXPECT_EQ(corrected.inverse, original.inverse);
    bool differs = false;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        bool cellDiffers = cellAt(original, row, column) != cellAt(corrected, row, column);
        // On the graphics screen, a cell's pixels too (in the text mode the bitmap is not shown).
        const bool graphics = original.mode == pc::ScreenMode::Graphics;
        for (int y = 8 * (row - 1); graphics && y < 8 * row && !cellDiffers; ++y) {
          for (int x = 8 * (column - 1); x < 8 * column; ++x) cellDiffers |= original.pixel(x, y) != corrected.pixel(x, y);
        }
        if (!cellDiffers) continue;
        differs = true;
        EXPECT_FALSE(showsDrawing(cellAt(original, row, column)))
            << "row " << row << ", column " << column << " covers a drawing";
        EXPECT_FALSE(showsDrawing(cellAt(corrected, row, column)))
            << "row " << row << ", column " << column << " is not text: " << corrected.text[row - 1];
      }
    }
    // Every screen shows a correction, but the volume title: 30 s in, its ticker shows the part
    // of its text that needs none.
    EXPECT_EQ(differs, screen.caption != "Le volume PETALYS et son texte d'information");
    for (const std::string& line : corrected.text) {
      for (std::string_view fault : kFaults) {
        EXPECT_EQ(line.find(fault), std::string::npos) << "\"" << fault << "\" in: " << line;
      }
    }
  }
}

// Screens of both editions at the same cells: the original text by default, the corrected one
// when asked for.
TEST(CorrectedEdition, CorrectedScreensShowTheCorrectionsAndTheDefaultTheOriginal) {
  if (!std::filesystem::exists(kPictures / "coufle.des")) GTEST_SKIP() << "no pictures in " << kPictures;
  const std::string fleurs = kToMainMenu + " Down Down Enter";
  const std::string plants = fleurs + " Down Enter";
  const struct {
    std::string keys;
    int row, column;
    std::string original, corrected;
  } cases[] = {
      {kToMainMenu, 16, 66, " GENERALITES  ", " GÉNÉRALITÉS  "},
      {kToMainMenu + " Enter", 19, 8, "   les fleurs bisexueés.", "   les fleurs bisexuées."},
      {kToMainMenu + " Enter Space Down Enter", 20, 47, "Houblon, ainsi que les dattiers",
       " houblon, ainsi que le dattier."},
      {kToMainMenu + " Down Enter Down Enter", 20, 1, "Corymbe (ou grappe):", "Corymbe :           "},
      {kToMainMenu + " Down Enter Down Enter", 20, 40, "|    Rameau:", "|    Grappe :"},
      {fleurs + " Enter Enter", 21, 47, " rattache au calice.           ", " une base étroite : l'onglet.  "},
      {fleurs + " Enter Down Down Enter", 21, 47, "                               ",
       " carpelles, libres ou soudés.  "},
      {plants + " Down Down Enter", 6, 45, "espèce sauvage.  ", "la forme sauvage."},
      {plants + " Down Down Down Enter", 20, 18, "drupe à pépins   ( ou pomme ).",
       "pomme, est un faux fruit : sa "},
      {kToMainMenu + " F1 wait:1", 5, 7, "GENERALITES: ", "GÉNÉRALITÉS :"},
      {kToMainMenu + " Down Down Down Enter", 12, 18, "Voulez vous", "Voulez-vous"},
  };
  const auto width = [](const std::string& text) { return static_cast<int>(pc::toCp437(text).size()); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(sessionIn(Edition::Origine, c.keys).cells(c.row, c.column, width(c.original)), c.original);
    EXPECT_EQ(sessionIn(Edition::Corrigee, c.keys).cells(c.row, c.column, width(c.corrected)), c.corrected);
  }
}

// Every original text of the lesson, in UTF-8, as one text: the texts in their order, each
// line joined to the next by one space (or, after a word cut by a hyphen, to its end), every run
// of spaces made one.
std::string originalTexts() {
  std::vector<std::string_view> texts;
  for (const Field& field : allFields()) texts.push_back(field.original);
  for (const petalys::CardText& card : petalys::kCardTexts) {
    texts.push_back(card.title);
    texts.insert(texts.end(), card.lines.begin(), card.lines.end());
  }
  for (int k = 1; k <= petalys::kTermCount; ++k) texts.push_back(petalys::Term(k));
  for (const petalys::CardItem& item : petalys::AllCardItems()) texts.push_back(item.text);
  std::string all;
  for (std::string_view text : texts) {
    std::string line = utf8(text);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!all.empty() && all.back() == '-' && all.size() >= 2 && all[all.size() - 2] != ' ' && all[all.size() - 2] != '-') {
      all.pop_back();
    } else {
      all += ' ';
    }
    all += line;
  }
  all.erase(std::unique(all.begin(), all.end(), [](char a, char b) { return a == ' ' && b == ' '; }), all.end());
  return all;
}

// The notes quote the lesson as it is: a teacher finds each quotation on its screen or card.
TEST(TeacherNotes, QuoteTheOriginalTexts) {
  const std::string lesson = originalTexts();
  ASSERT_FALSE(petalys::teacherNotes().empty());
  for (const petalys::TeacherNote& note : petalys::teacherNotes()) {
    EXPECT_NE(lesson.find(note.original), std::string::npos) << note.where << ": \"" << note.original << "\"";
  }
}

// The notes in docs/ are the same notes.
TEST(TeacherNotes, AreTheNotesOfTheDocsFolder) {
  std::ifstream in(std::filesystem::path(PETALYS_SOURCE_DIR) / "docs" / "notes-enseignant.md");
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(doc.empty());
  for (const petalys::TeacherNote& note : petalys::teacherNotes()) {
    for (const char* part : {note.where, note.original, note.correction}) {
      EXPECT_NE(doc.find(part), std::string::npos) << note.where << ": " << part;
    }
  }
}

}  // namespace
