// The quit question: "O" ends the program, "N" goes back to the main menu.
#pragma once

#include <string_view>

#include "program/Program.h"

namespace petalys {

// The question, on row 12 from column 18 of the red band.
inline constexpr std::string_view kQuestion = "Voulez vous quitter ce programme ? Oui / Non"_cp437;

void QuitScreen(Program& p);

}  // namespace petalys
