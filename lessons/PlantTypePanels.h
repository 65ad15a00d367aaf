// The three plant types of GENERALITES: each panel puts its drawings into the left panel and its
// description into the box at the bottom right; each examples routine shows its examples in the
// box for one key, then puts its panel back.
#pragma once

#include <array>
#include <string_view>

#include "program/Program.h"
#include "lessons/LessonText.h"

namespace petalys {

// The description box: every line is 31 characters at column 47, on rows 17, 19, 20 and 21 (row
// 18 stays blank), so that each overwrites the whole width of the box.
inline constexpr int kDescriptionColumn = 47;
inline constexpr std::array<int, 4> kDescriptionRows = {17, 19, 20, 21};
inline constexpr std::size_t kDescriptionWidth = 31;

// Loaded flag of "flemal.des" and "flefem.des".
inline constexpr int kFlowerSexesFlag = 6;

// In menu order: Monoïques, Dioïques, Polygames; the lines of rows 17, 19, 20, 21.
inline constexpr std::array<std::array<std::string_view, 4>, 3> kPlantTypeDescriptions = {{
    {"------ Plantes monoïques ------"_cp437, "  Elles possèdent des fleurs   "_cp437,
     "unisexuées (mâles et femelles) "_cp437, "       sur le même pied.       "_cp437},
    {"------ Plantes dioïques -------"_cp437, " Des pieds portent les fleurs  "_cp437,
     " mâles et d'autres pieds les   "_cp437, "     fleurs femelles.          "_cp437},
    {"------ Plantes polygames ------"_cp437, " Particularité: Elles possèdent"_cp437,
     " des fleurs  hermaphrodites  et"_cp437, " unisexuées  sur  le même pied."_cp437},
}};

// The examples: a heading on row 17, two lines on rows 19 and 20, row 21 blanked.
inline constexpr std::string_view kExamplesHeading = "---------- Exemples -----------"_cp437;
inline constexpr std::array<std::array<std::string_view, 2>, 3> kPlantTypeExamples = {{
    {"   Les plants de maïs et les   "_cp437, "         noisetiers.           "_cp437},
    {"   Les plants de Chanvre, de   "_cp437, "Houblon, ainsi que les dattiers"_cp437},
    {" Les arbres  comme le Frêne et "_cp437, "          l'Erable.            "_cp437},
}};

// Entry 4 of the menu: the box shows only this line, on row 19.
inline constexpr std::string_view kBlankDescriptionLine = "                               "_cp437;
inline constexpr std::string_view kRetourMenuLine = "         Retour Menu           "_cp437;

static_assert([] {
  for (const auto& lines : kPlantTypeDescriptions) {
    if (!allOfWidth(lines, kDescriptionWidth)) return false;
  }
  for (const auto& lines : kPlantTypeExamples) {
    if (!allOfWidth(lines, kDescriptionWidth)) return false;
  }
  return kExamplesHeading.size() == kDescriptionWidth && kBlankDescriptionLine.size() == kDescriptionWidth &&
         kRetourMenuLine.size() == kDescriptionWidth;
}());

// Monoïques loads the drawings of the male and female flowers (flag 6) the first time; the
// other two only put them, since the sub-menu always shows the Monoïques panel first.
void MonoiquePanel(Program& p);
void DioiquePanel(Program& p);
void PolygamePanel(Program& p);

void MonoiqueExamples(Program& p);
void DioiqueExamples(Program& p);
void PolygameExamples(Program& p);

}  // namespace petalys
