// The lesson's text taken from a screen's cells: what is kept of a row, how rows become
// paragraphs, and which words inside a drawing are its labels.
#include "reading/ScreenProse.h"

#include <gtest/gtest.h>

#include "pc/Cp437.h"

namespace {

using petalys::CellArea;

// A screen whose first rows read as these lines (UTF-8, at most 80 characters each).
pc::ScreenCells screen(std::initializer_list<std::string> rows) {
  pc::ScreenCells cells(25, std::vector<pc::ScreenCell>(80));
  std::size_t r = 0;
  for (const std::string& row : rows) {
    std::size_t column = 0;
    for (std::size_t i = 0; i < row.size();) cells[r][column++].character = pc::decodeUtf8(row, i);
    ++r;
  }
  return cells;
}

TEST(ScreenProse, ARowKeepsItsWordsWithoutFramesShadingDrawingsOrDashes) {
  struct Case {
    const char* row;
    const char* kept;
  };
  const Case cases[] = {
      {"║   *  Les  fleurs sont  les organes.   ║░░", "* Les fleurs sont les organes."},
      {"║ ----------- Pétales ---------- ║░░", "Pétales"},
      {"� Remarques:  ������ ���`  ▀▌ Réceptacle", "Remarques: Réceptacle"},
      {"gland,  la noisette,  etc  ...", "gland, la noisette, etc ..."},
      {"--------     Plante sauvage", "Plante sauvage"},
      {"   ░░░░░░  ═════ ▄▄▄▄ ", ""},
      {"fleurs s'appellent  - Inflorescences -", "fleurs s'appellent - Inflorescences -"},
  };
  for (const Case& c : cases) {
    const CellArea row{1, 1, 1, 80};
    EXPECT_EQ(petalys::textLines(screen({c.row}), std::span(&row, 1)), std::vector<std::string>{c.kept}) << c.row;
  }
  // Areas read row by row, each in its columns: the cells beside are not read.
  const pc::ScreenCells s = screen({"left text   MENU   right", "more left  ENTRY  more right"});
  const CellArea areas[] = {{1, 1, 2, 10}, {1, 20, 1, 30}};
  EXPECT_EQ(petalys::textLines(s, areas), (std::vector<std::string>{"left text", "more left", "right"}));
}

TEST(ScreenProse, LinesBecomeParagraphsWithTheirPointsAndWholeWords) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<petalys::Paragraph> want;
  };
  const Case cases[] = {
      {{"Les fleurs sont in-", "sérées directement"}, {{"Les fleurs sont insérées directement"}}},
      {{"C'est un organe mâle des plan-", "tes à fleur."}, {{"C'est un organe mâle des plantes à fleur."}}},
      // A hyphen inside a word, or one standing alone, stays with its space.
      {{"Il sert de porte-greffe à", "certains rosiers."}, {{"Il sert de porte-greffe à certains rosiers."}}},
      {{"fleurs s'appellent -", "Inflorescences -"}, {{"fleurs s'appellent - Inflorescences -"}}},
      {{"se nomment X-", "Y aussi"}, {{"se nomment X- Y aussi"}}},
      {{"* Les fleurs unisexuées sont dites:", "- staminées si elles", "que des étamines,", "- pistilées", "",
        "Suite."},
       {{"Les fleurs unisexuées sont dites:", 1}, {"staminées si elles que des étamines,", 2}, {"pistilées", 2},
        {"Suite."}}},
      {{"", "Un.", "", "", "Deux."}, {{"Un."}, {"Deux."}}},
  };
  for (const Case& c : cases) {
    const std::vector<petalys::Paragraph> got = petalys::paragraphs(c.lines);
    ASSERT_EQ(got.size(), c.want.size()) << c.lines.front();
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.want[i].text);
      EXPECT_EQ(got[i].bullet, c.want[i].bullet) << got[i].text;
    }
  }
}

TEST(ScreenProse, LabelsAreRunsOfWordsWithTwoLettersOrMore) {
  const pc::ScreenCells s = screen({
      "��Pétales ������ Carpelles",
      "x  ���  Corymbe (ou grappe):  a",
      "Anthère  Filet",
  });
  const auto labels = petalys::labelsIn(s, {1, 1, 3, 80});
  ASSERT_EQ(labels.size(), 5u);
  const struct {
    int row, column, length;
    const char* text;
  } want[] = {{1, 3, 7, "Pétales"}, {1, 18, 9, "Carpelles"}, {2, 9, 20, "Corymbe (ou grappe):"}, {3, 1, 7, "Anthère"},
              {3, 10, 5, "Filet"}};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].row, want[i].row);
    EXPECT_EQ(labels[i].column, want[i].column) << want[i].text;
    EXPECT_EQ(labels[i].length, want[i].length) << want[i].text;
    EXPECT_EQ(labels[i].text, want[i].text);
  }
  // Wholly inside the area only, and not in the cells skipped.
  const auto cut = petalys::labelsIn(s, {1, 1, 1, 22});
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].text, "Pétales");
  const CellArea skip{1, 1, 1, 10};
  const auto skipped = petalys::labelsIn(s, {1, 1, 1, 26}, std::span(&skip, 1));
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].text, "Carpelles");
}

}  // namespace
