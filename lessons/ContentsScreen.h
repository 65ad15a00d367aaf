// The contents screen of F1, with its scrolling help line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "program/Edition.h"
#include "program/Program.h"

namespace petalys {

struct PlacedText {
  int row;
  int column;
  std::string_view text;
};

// The page's texts inside its double frame (columns 5 to 76).
inline constexpr std::array<PlacedText, 8> kContents = {{
    {2, 10, "LES FLEURS --- Contenu des différentes rubriques"_cp437},
    {5, 7, "GENERALITES:"_cp437},
    {7, 10, "Les fleurs sur les pieds des plantes - particularités."_cp437},
    {9, 7, "FORMES:"_cp437},
    {11, 10, "Formes des corolles  et des Inflorescences."_cp437},
    {13, 7, "FLEURS:"_cp437},
    {15, 10, "-----  COUPE d'une fleur."_cp437},
    {17, 10, "-----  PLANCHES représentant  différentes coupes de fleurs."_cp437},
}};

// The help ticker's two instructions.
inline constexpr std::string_view kTickerInstructions =
    "Dans les menus, utilisez les touches flèchées  pour sélectionner votre choix. "
    "Pressez [ENTREE] pour valider.         "_cp437;
inline constexpr std::string_view kTickerEsc =
    "  La touche [ESC] permet de quitter les menus déroulants.                      "_cp437;

// The blue contents page, composed on text page 1 while page 0 shows, then the help ticker.
// Returns with the text mode on, page 1 active and on view.
void ContentsScreen(Program& p);

// The red band under the contents page, with the menu instructions scrolling through it until a
// key comes (the key is consumed).
void HelpTicker(Program& p);

// The ticker's text, 272 characters: a blank window's width of spaces, then the instructions, in
// an edition.
std::string HelpTickerText(Edition edition = Edition::Origine);

}  // namespace petalys
