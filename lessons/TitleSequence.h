// The title: the series picture with its animation and tune, then the volume picture and its ticker.
#pragma once

#include <string>
#include <string_view>

#include "program/Edition.h"
#include "program/Program.h"

namespace petalys {

void TitleSequence(Program& p);

// The tune of the title, played in octave 2 in the background.
inline constexpr std::string_view kTitleTune = "T160MLMBL4 EGAEGAGEFABFABAGE";

// The line under the series picture, on row 23 from column 1.
inline constexpr std::string_view kSeriesLine = "VERDISCAN   Vers 1.00  ....... 3éme partie: PETALYS"_cp437;

// The parts of the ticker's text.
inline constexpr std::string_view kAboutVolume =
    " PETALYS  est le troisième volume de VERDISCAN  et fait suite à SEMAILLE et à SYLVANIE ***"
    "            Cette partie traite des fleurs et de la formation des fruits. "_cp437;
inline constexpr std::string_view kBannerLine =
    "**********    PETALYS     Vers 1.00     (c) Atelier Verdiscan    **********"_cp437;
inline constexpr std::string_view kAuthorLine =
    "  Conception et réalisation : l'équipe pédagogique de VERDISCAN  "_cp437;
inline constexpr std::string_view kPressAKey = " Pressez une touche."_cp437;

// The ticker's text about the volume, 389 characters, in an edition.
std::string InfoText(Edition edition = Edition::Origine);

// What one step of the title's ticker prints on row 20: phase A (steps 1-72) brings the text in
// from the right, always ending at column 76; phase B (steps 73-439) scrolls it through columns
// 4-76. Step 440 begins the next cycle.
struct TickerPrint {
  int column;
  std::string_view text;
};
TickerPrint TitleTickerStep(std::string_view infoText, int step);
inline constexpr int kTitleTickerCycle = 439;

}  // namespace petalys
