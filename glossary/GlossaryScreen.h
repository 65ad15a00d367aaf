// The LEXIQUE screen of F2: the 40 terms and their definition cards.
#pragma once

#include <array>
#include <string_view>

#include "program/Edition.h"
#include "program/Program.h"

namespace petalys {

// The instructions in the box, at column 16: white on its black interior, which ends at
// column 46.
struct Instruction {
  int row;
  std::string_view text;
};
inline constexpr int kInstructionColumn = 16;
inline constexpr std::array<Instruction, 5> kInstructions = {{
    {7, "Utilisez les touches  flèchées"_cp437},
    {8, "pour choisir votre mot et pour"_cp437},
    {9, "lire la définition  pressez la"_cp437},
    {10, "touche .............. <ENTREE>"_cp437},
    {12, "Pour quitter le lexique..<ECH>"_cp437},
}};
// The same lines in the corrected edition.
inline constexpr auto kInstructionCorrections = std::to_array<Correction>({
    {"Utilisez les touches  flèchées"_cp437, "Utilisez les touches fléchées"_cp437},
    {"lire la définition  pressez la"_cp437, "lire la définition, pressez la"_cp437},
    {"touche .............. <ENTREE>"_cp437, "touche .............. <ENTRÉE>"_cp437},
});

void GlossaryScreen(Program& p);

}  // namespace petalys
