// What the handout's lesson pages hold, and where on the lesson's screens each piece is found:
// one page per topic, its drawing cut out of a screen with its labels, its text read from the
// screen's cells. Taken from the screens themselves, the pages say what the screens say, in the
// edition the lesson runs in.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "lessons/PointerLines.h"
#include "reading/ScreenProse.h"

namespace petalys {

// A drawing: the area of a screen, or of a picture put alone on an empty screen with lines
// drawn over it, printed as a line drawing. The words inside the area are its labels, but for
// the cells in `notLabels` (text taken for the page); `labelsFrom` adds the first words of each
// of these cells of another screen, placed where that screen shows them. With trim, the rows
// above and below the drawing and its labels are left out.
struct FigurePlan {
  std::string screen{};
  std::string picture{};
  int pictureX = 0, pictureY = 0;
  std::vector<Segment> lines{};
  PixelArea area{0, 0, 639, 199};
  std::vector<CellArea> notLabels{};
  std::string labelScreen{};
  std::vector<CellArea> labelsFrom{};
  bool trim = false;
  double width = 1;  // its share of the page's text width
};

// Text of a screen made into paragraphs, with the screen's "*" and "-" points.
struct ProsePlan {
  std::string screen;
  std::vector<CellArea> areas;
};

// One paragraph that starts with a term in bold: "Ombelle : Tous les pédoncules ...".
struct TermPlan {
  std::string screen;
  std::vector<CellArea> term;
  std::vector<CellArea> body;
};

// A heading of the page's own.
struct SubheadingPlan {
  std::string text;
};

using TextPlan = std::variant<ProsePlan, TermPlan>;

// Drawings side by side, each with its text below it.
struct PanelPlan {
  FigurePlan figure;
  std::vector<TextPlan> text;
};
struct PanelsPlan {
  std::vector<PanelPlan> panels;
};

// A table: each row a list of cells, each cell the text of an area; the first row is its head.
struct TablePlan {
  std::string screen;
  std::vector<std::vector<CellArea>> rows;
};

using BlockPlan = std::variant<SubheadingPlan, ProsePlan, TermPlan, FigurePlan, PanelsPlan, TablePlan>;

struct TopicPagePlan {
  std::string section;  // the running head
  std::string title;
  std::vector<BlockPlan> blocks;
};

// The lesson's topics, in the lesson's order.
const std::vector<TopicPagePlan>& handoutTopics();

// The flower cut open with all six parts pointed at and named: the constitution page's drawing,
// and the worksheet's with the names left blank.
FigurePlan flowerPartsFigure();

// A part of the flower: its name (the list's entry) and what its card says of it.
struct FlowerPartPlan {
  CellArea name;      // on the constitution screen
  std::string card;   // the screen of its card
};
const std::vector<FlowerPartPlan>& flowerParts();
inline constexpr const char* kConstitutionScreen = "fleurs-constitution";
// A part's card: its title, then its text (each part's card screen).
inline constexpr CellArea kPartCardTitle{17, 47, 17, 77};
inline constexpr CellArea kPartCardText{19, 47, 21, 77};

// A glossary card (each "glossary-..." screen): its term, then its definition.
inline constexpr CellArea kGlossaryTerm{14, 12, 14, 47};
inline constexpr CellArea kGlossaryDefinition{15, 12, 19, 47};

}  // namespace petalys
