// The main menu: drawn over the picture "coufle.des" with the program's name in block letters,
// four entries in a white block, and the bottom bar; its loop moves the highlight and, on Enter,
// runs the entry's routine inside a whole-screen save and restore.
#pragma once

#include <array>
#include <string_view>

#include "program/Edition.h"
#include "program/Program.h"
#include "toolkit/BarMenu.h"

namespace petalys {

inline constexpr std::array<std::string_view, 4> kMainMenuItems = {
    " GENERALITES  "_cp437,
    " FORMES       "_cp437,
    " FLEURS       "_cp437,
    " QUITTER      "_cp437,
};

// The program's notice, at the start of the main menu's bottom bar: 19 characters.
inline constexpr std::string_view kNoticeText = "Leçons de botanique"_cp437;
static_assert(kNoticeText.size() == 19);

// The main menu's bottom bar: the notice and the function keys, 83 characters (the last three,
// spaces, fall past column 80).
inline constexpr std::string_view kMainBarKeys =
    "                   [ F1 ]  Infos         [ F2 ]   Lexique       "_cp437;
static_assert(kMainBarKeys.size() == 64);

// The title of the menu's block, on row 14 from column 67.
inline constexpr std::string_view kMainMenuTitle = "MENU GENERAL"_cp437;

// The main menu's texts in the corrected edition: accents on the capitals.
inline constexpr auto kMainMenuCorrections = std::to_array<Correction>({
    {" GENERALITES  "_cp437, " GÉNÉRALITÉS  "_cp437},
    {"MENU GENERAL"_cp437, "MENU GÉNÉRAL"_cp437},
});

inline constexpr BarMenuLayout kMainMenu = {513, 102, 639, 164, Buffer::MainMenuBlock,
                                            4,   12,  66,  kMainMenuItems, kMainMenuCorrections};

// Draws the menu (also where the program resumes after an error) and runs its loop for ever.
void MainMenu(Program& p);

}  // namespace petalys
