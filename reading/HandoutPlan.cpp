/*
 * Builds, once and on first use, the fixed list of topic pages: each is a section, a title and a
 * row of blocks that name a screen and the cells or pixels to take from it. Nothing is read from a
 * screen here; the plans are only data. Running heads and many titles come from the lesson's
 * screen table, while the cell areas are typed in by hand and have to follow the layout of the
 * screens. The flower's figure and its list of parts are built separately, so that they can also
 * be used outside the topic pages.
 */
#include "reading/HandoutPlan.h"

#include "reading/LessonScreens.h"

namespace petalys {
namespace {

// The left-hand frame of the GENERALITES sub-menu and of the constitution screen's cards,
// inside its border.
constexpr PixelArea kLeftFrame{8, 8, 295, 151};
// A plant page inside its border, above its text.
constexpr int kPlantLeft = 8, kPlantRight = 631;
// The box at the bottom right of the plant types: its heading, then its lines.
constexpr CellArea kBoxHeading{17, 47, 17, 77};
// Cell areas are given as first row, first column, last row, last column, counted from 1 and with
// both ends included. Pixel areas put x before y.
constexpr CellArea kBoxLines{19, 47, 21, 77};

// One panel takes its drawing from the screen itself and its two paragraphs from the same box in
// two states: "generalites-dioiques" for the type, then "generalites-dioiques-examples" for its
// examples. The suffix has to match the names in the screen table.
PanelPlan plantType(const std::string& screen) {
  FigurePlan figure{.screen = screen, .area = kLeftFrame};
  return {figure,
          {TermPlan{screen, {kBoxHeading}, {kBoxLines}}, TermPlan{screen + "-examples", {kBoxHeading}, {kBoxLines}}}};
}

// Drawing and text come from the same card screen: the frame on the left, the card on the right.
PanelPlan partDetail(const std::string& card) {
  return {FigurePlan{.screen = card, .area = kLeftFrame}, {TermPlan{card, {kPartCardTitle}, {kPartCardText}}}};
}

// The order of the push_back calls is the order of the pages.
std::vector<TopicPagePlan> makeTopics() {
  std::vector<TopicPagePlan> pages;

  // lessonScreen throws when a name is not in the table, so a misspelt screen stops the building
  // of the whole list.
  const std::string general = "generalites-page";
  pages.push_back({lessonScreen(general).section, "Les fleurs et les plantes qui les portent", {
      ProsePlan{general, {{4, 5, 11, 72}, {12, 5, 19, 46}}},
      FigurePlan{.screen = general, .area = {350, 80, 599, 151}, .width = 0.45},
      ProsePlan{"generalites-monoiques", {{2, 44, 5, 73}}},
      PanelsPlan{{plantType("generalites-monoiques"), plantType("generalites-dioiques"),
                  plantType("generalites-polygames")}},
  }});

  const std::string formes = "formes-page", corolles = "formes-corolles";
  pages.push_back({lessonScreen(formes).section, "Les formes des fleurs", {
      ProsePlan{formes, {{5, 5, 9, 64}, {10, 5, 14, 47}}},
      SubheadingPlan{lessonScreen(corolles).caption},
      ProsePlan{corolles, {{3, 1, 4, 80}}},
      FigurePlan{.screen = corolles, .area = {0, 32, 639, 143}},
      TablePlan{corolles, {{{18, 1, 18, 27}, {18, 29, 18, 51}, {18, 53, 18, 80}},
                           {{20, 1, 21, 27}, {20, 29, 21, 51}, {20, 53, 21, 80}}}},
  }});

  const std::string inflorescences = "formes-inflorescences";
  // Named because ombelle and epi are used twice: as the body of a paragraph and in notLabels,
  // which keeps those words from being printed on the drawing as well. Corymbe and rameau lie
  // below the drawing.
  const CellArea ombelle{11, 1, 14, 20}, epi{11, 60, 14, 80}, corymbe{22, 1, 23, 39}, rameau{21, 41, 23, 80};
  pages.push_back({lessonScreen(inflorescences).section, lessonScreen(inflorescences).caption, {
      ProsePlan{inflorescences, {{3, 1, 6, 80}}},
      FigurePlan{.screen = inflorescences, .area = {0, 48, 639, 159}, .notLabels = {ombelle, epi}},
      TermPlan{inflorescences, {{9, 1, 9, 20}}, {ombelle}},
      TermPlan{inflorescences, {{9, 60, 9, 80}}, {epi}},
      TermPlan{inflorescences, {{20, 1, 20, 39}}, {corymbe}},
      TermPlan{inflorescences, {{20, 41, 20, 80}}, {rameau}},
  }});

  TopicPagePlan constitution{lessonScreen(kConstitutionScreen).section, lessonScreen(kConstitutionScreen).caption,
                             {flowerPartsFigure()}};
  // The figure comes first, then one paragraph for each part, in the order of the list on the
  // constitution screen.
  for (const FlowerPartPlan& part : flowerParts()) {
    constitution.blocks.push_back(TermPlan{part.card, {kPartCardTitle}, {kPartCardText}});
  }
  pages.push_back(constitution);
  pages.push_back({lessonScreen(kConstitutionScreen).section, "Les organes de la fleur en détail", {
      PanelsPlan{{partDetail("fleurs-card-etamine"), partDetail("fleurs-card-pistil")}},
      PanelsPlan{{partDetail("fleurs-card-sepales"), partDetail("fleurs-card-calice")}},
  }});

  // A plant page: its picture with the leaders and labels its screen draws over it, and its
  // text. The labels are read where the screen prints them.
  const auto plant = [&](std::size_t index, const std::string& screen, std::vector<BlockPlan> text) {
    // index and screen are passed separately, so each call below has to pair a plant's marks with
    // that plant's own screen.
    const PictureMarks& marks = kPlantPages[index];
    FigurePlan figure{.picture = std::string(marks.picture), .pictureX = marks.x, .pictureY = marks.y,
                      .area = {kPlantLeft, 0, kPlantRight, 199}, .labelScreen = screen, .trim = true};
    for (const Leader& leader : marks.leaders) {
      for (const Segment& s : leader.lines) figure.lines.push_back(s);
      // A leader gives only the cell where its label starts. The area runs on to column 80 because
      // the label's length is not known here; only the first words in it are taken.
      figure.labelsFrom.push_back({leader.row, leader.column, leader.row, 80});
    }
    TopicPagePlan page{lessonScreen(screen).section, lessonScreen(screen).caption, {figure}};
    for (BlockPlan& b : text) page.blocks.push_back(std::move(b));
    pages.push_back(std::move(page));
  };
  // The term and its text share row 17: columns 2 to 16 hold the term, the text starts at column
  // 17 and goes on in full rows below. The areas are read in the order given.
  plant(0, "fleurs-eglantier", {TermPlan{"fleurs-eglantier", {{17, 2, 17, 16}}, {{17, 17, 17, 78}, {18, 2, 23, 78}}}});
  plant(1, "fleurs-fraisier",
        {TermPlan{"fleurs-fraisier", {{3, 44, 3, 58}}, {{4, 44, 6, 78}}},
         TermPlan{"fleurs-fraisier", {{17, 2, 17, 14}}, {{18, 2, 21, 33}, {22, 2, 23, 78}}}});
  plant(2, "fleurs-cerisier",
        {TermPlan{"fleurs-cerisier", {{3, 44, 3, 58}}, {{4, 44, 6, 78}}},
         TermPlan{"fleurs-cerisier", {{19, 2, 19, 16}}, {{20, 2, 23, 78}}}});
  plant(3, "fleurs-pommier", {TermPlan{"fleurs-pommier", {{19, 2, 19, 15}}, {{19, 16, 19, 78}, {20, 2, 23, 78}}}});
  return pages;
}

}  // namespace

FigurePlan flowerPartsFigure() {
  FigurePlan f{.picture = std::string(kConstitutionPicture),
               .pictureX = kConstitutionPictureX,
               .pictureY = kConstitutionPictureY,
               .area = {24, 0, 519, 199},
               .labelScreen = kConstitutionScreen,
               .trim = true};
  // Stops one short of the end, so the lines of the last pointer are left out. Writing i + 1 on
  // the left also keeps an empty list from wrapping round below zero.
  for (std::size_t i = 0; i + 1 < kPartPointers.size(); ++i) {
    for (const Segment& s : kPartPointers[i]) f.lines.push_back(s);
  }
  for (const FlowerPartPlan& part : flowerParts()) f.labelsFrom.push_back(part.name);
  return f;
}

const std::vector<FlowerPartPlan>& flowerParts() {
  static const std::vector<FlowerPartPlan> parts = [] {
    std::vector<FlowerPartPlan> out;
    const char* const cards[] = {"petales", "etamine", "pistil", "sepales", "calice", "pedoncule"};
    // The order of cards has to be that of the list on the screen, since i picks both the row and
    // the card: i = 1 gives row 8, columns 52 to 65, and "fleurs-card-etamine".
    for (int i = 0; i < 6; ++i) out.push_back({{7 + i, 52, 7 + i, 65}, std::string("fleurs-card-") + cards[i]});
    return out;
  }();
  return parts;
}

// If makeTopics throws, the list stays unbuilt and the next call tries again. Once built, the
// reference stays good for the rest of the run.
const std::vector<TopicPagePlan>& handoutTopics() {
  static const std::vector<TopicPagePlan> topics = makeTopics();
  return topics;
}

}  // namespace petalys
