/*
 * Holds the texts of the glossary's definition cards, one flat table for each edition, and writes
 * a chosen card on the screen. Compile-time checks prove that each table takes the cards in turn
 * and stays inside the card area, and a further compile-time pass records where each card starts.
 * At run time DefinitionCard asks CardItems for card k in the program's edition; that cuts a span
 * out of the right table with the table's own start index, and each item goes to PrintXor. The
 * caller must have cleared the card area first.
 */
#include "glossary/DefinitionCards.h"

#include <array>
#include <cstddef>

#include "glossary/TermTable.h"
#include "pc/RuntimeError.h"
#include "toolkit/PrintXor.h"

namespace petalys {
namespace {

// Card by card, heading first; the lines start on row 16 (row 17 on cards 2 and 3, row 15 on
// cards 16 and 22), at column 16 except on card 13, whose lines stand four cells further right.
constexpr auto kCardItems = std::to_array<CardItem>({
    {1, 14, 16, "AKENE:"_cp437},
    {1, 16, 16, "Fruit  sec qui  ne s'ouvre pas"_cp437},
    {1, 17, 16, "et à une seule graine comme le"_cp437},
    {1, 18, 16, "gland,  la noisette,  etc  ..."_cp437},
    {2, 14, 16, "ANGIOSPERME: "_cp437},
    {2, 17, 16, "Plantes dont les graines sont "_cp437},
    {2, 18, 16, "enfermées dans un fruit.      "_cp437},
    {3, 14, 16, "ANTHERE:  "_cp437},
    {3, 17, 16, "Partie de l'étamine contenant "_cp437},
    {3, 18, 16, "les grains de pollen."_cp437},
    {4, 14, 16, "BILABIEE:  "_cp437},
    {4, 16, 16, "Se dit  des corolles  ou  des"_cp437},
    {4, 17, 16, "calices lorsqu'ils sont divi-"_cp437},
    {4, 18, 16, "sés en deux lèvres."_cp437},
    {5, 14, 16, "BISEXUEE:  "_cp437},
    {5, 16, 16, "Fleur qui possède des étamines"_cp437},
    {5, 17, 16, "(organes mâles)  et  un pistil"_cp437},
    {5, 18, 16, "(Organe femelle)."_cp437},
    {5, 19, 16, "Synonyme: HERMAPHRODITE"_cp437},
    {6, 14, 16, "CALICE:  "_cp437},
    {6, 16, 16, "Se rapporte à l'ensemble des"_cp437},
    {6, 17, 16, "sépales d'une fleur."_cp437},
    {7, 14, 16, "CAPITULE:    "_cp437},
    {7, 16, 16, "Groupement  de petites fleurs"_cp437},
    {7, 17, 16, "serrées  les unes  contre les"_cp437},
    {7, 18, 16, "autres sur un pédoncule élar-"_cp437},
    {7, 19, 16, "gi en plateau."_cp437},
    {8, 14, 16, "CARPELLE:  "_cp437},
    {8, 16, 16, "Chacune des  pièces florales"_cp437},
    {8, 17, 16, "qui soudées ensemble forment"_cp437},
    {8, 18, 16, "le pistil."_cp437},
    {9, 14, 16, "COMPOSEE:  "_cp437},
    {9, 16, 16, "Famille  de  plantes dont  les"_cp437},
    {9, 17, 16, "fleurs sont réunies en capitu-"_cp437},
    {9, 18, 16, "les  serrés.  (ex:  Pissenlit,"_cp437},
    {9, 19, 16, "paquerette.)"_cp437},
    {10, 14, 16, "COROLLE:  "_cp437},
    {10, 16, 16, "Souvent  colorée ,  elle  est"_cp437},
    {10, 17, 16, "constituée par l'ensemble des"_cp437},
    {10, 18, 16, "pétales de la fleur. "_cp437},
    {11, 14, 16, "CORYMBE:  "_cp437},
    {11, 16, 16, "Inflorescence  où toutes  les"_cp437},
    {11, 17, 16, "fleurs sont sur un  même plan"_cp437},
    {11, 18, 16, "mais  les pédoncules  sont de"_cp437},
    {11, 19, 16, "longueur inégale."_cp437},
    {12, 14, 16, "DIOIQUE:  "_cp437},
    {12, 16, 16, "Se dit des plantes qui ont des"_cp437},
    {12, 17, 16, "fleurs femelles  et des fleurs"_cp437},
    {12, 18, 16, "mâles sur des pieds séparés."_cp437},
    {13, 14, 16, "DRUPE:  "_cp437},
    {13, 16, 20, "Fruit qui a une chair"_cp437},
    {13, 17, 20, "abondante."_cp437},
    {14, 14, 16, "EPI:  "_cp437},
    {14, 16, 16, "Se dit d'une inflorescence dont"_cp437},
    {14, 17, 16, "les fleurs  sans pédoncule sont"_cp437},
    {14, 18, 16, "insérées sur un  axe principal."_cp437},
    {15, 14, 16, "ETAMINE:  "_cp437},
    {15, 16, 16, "Organe  mâle de  la plante. Le"_cp437},
    {15, 17, 16, "filet  et  l'anthère  sont ses"_cp437},
    {15, 18, 16, "deux composants."_cp437},
    {16, 14, 16, "FECONDATION: "_cp437},
    {16, 15, 16, "Union  d'une cellule reproduc-"_cp437},
    {16, 16, 16, "trice  mâle  avec une  cellule"_cp437},
    {16, 17, 16, "reproductrice  femelle. (Grain"_cp437},
    {16, 18, 16, "de  pollen  se  posant  sur le"_cp437},
    {16, 19, 16, "stigmate. "_cp437},
    {17, 14, 16, "FILET:  "_cp437},
    {17, 16, 16, "Partie inférieure de l'étamine"_cp437},
    {17, 17, 16, "supportant l'anthère."_cp437},
    {18, 14, 16, "FLEURON"_cp437},
    {18, 16, 16, "Désigne  chaque  petite  fleur"_cp437},
    {18, 17, 16, "dont la réunion sur un seul et"_cp437},
    {18, 18, 16, "même   réceptacle   forme  une"_cp437},
    {18, 19, 16, "fleur composée."_cp437},
    {19, 14, 16, "HERMAPHRODITE:"_cp437},
    {19, 16, 16, "Fleur possédant des organes re-"_cp437},
    {19, 17, 16, "producteurs mâles et  femelles."_cp437},
    {19, 18, 16, "(Pistils et Etamines)."_cp437},
    {20, 14, 16, "INFLORESCENCE:"_cp437},
    {20, 16, 16, "Se dit de la façon dont  les"_cp437},
    {20, 17, 16, "fleurs sont groupées sur une"_cp437},
    {20, 18, 16, "plante."_cp437},
    {21, 14, 16, "MONOIQUE: "_cp437},
    {21, 16, 16, "Se dit  d'une plante possédant"_cp437},
    {21, 17, 16, "des fleurs  mâles et femelles,"_cp437},
    {21, 18, 16, "séparées, sur le même pied. "_cp437},
    {22, 14, 16, "OMBELLE:"_cp437},
    {22, 15, 16, "Se dit de la  disposition des"_cp437},
    {22, 16, 16, "fleurs en parasol. Les pédon- "_cp437},
    {22, 17, 16, "cules  partent tous d'un même"_cp437},
    {22, 18, 16, "point et  s'élèvent  au  même"_cp437},
    {22, 19, 16, "niveau."_cp437},
    {23, 14, 16, "OVAIRE:"_cp437},
    {23, 16, 16, "Partie  renflée du pistil(con-"_cp437},
    {23, 17, 16, "tenant les ovules) qui formera"_cp437},
    {23, 18, 16, "le fruit après fécondation."_cp437},
    {24, 14, 16, "OVULE:"_cp437},
    {24, 16, 16, "Petit  organe  contenu  dans"_cp437},
    {24, 17, 16, "l'ovaire et qui,  après  fé-"_cp437},
    {24, 18, 16, "condation, donnera la graine."_cp437},
    {25, 14, 16, "PAPILIONACEE:"_cp437},
    {25, 16, 16, "La fleur a un aspect qui rap-"_cp437},
    {25, 17, 16, "pelle celui d'un papillon. "_cp437},
    {26, 14, 16, "PEDONCULE:"_cp437},
    {26, 16, 16, "Tige ou queue d'une fleur. "_cp437},
    {27, 14, 16, "PETALE:"_cp437},
    {27, 16, 16, "Chez une fleur, division de"_cp437},
    {27, 17, 16, "la  corolle."_cp437},
    {28, 14, 16, "PISTIL:"_cp437},
    {28, 16, 16, "Organe femelle  d'une  fleur"_cp437},
    {28, 17, 16, "résultant de  la  soudure de"_cp437},
    {28, 18, 16, "plusieurs carpelles.      "_cp437},
    {29, 14, 16, "PISTILEE:"_cp437},
    {29, 16, 16, "Sont dites  -  pistilées - les"_cp437},
    {29, 17, 16, "fleurs unisexuées à pistil."_cp437},
    {30, 14, 16, "POLLEN:"_cp437},
    {30, 16, 16, "Elément reproducteur  mâle en"_cp437},
    {30, 17, 16, "forme de grain microscopique,"_cp437},
    {30, 18, 16, "produit par les étamines. "_cp437},
    {31, 14, 16, "POLYGAME:"_cp437},
    {31, 16, 16, "Qui présente, sur le même pied,"_cp437},
    {31, 17, 16, "des  fleurs  hermaphrodites  et"_cp437},
    {31, 18, 16, "des fleurs unisexuées."_cp437},
    {32, 14, 16, "RAMEAU:"_cp437},
    {32, 16, 16, "Ramification de la tige.      "_cp437},
    {32, 17, 16, "Dénomination de la forme d'une "_cp437},
    {32, 18, 16, "inflorescence."_cp437},
    {33, 14, 16, "RECEPTACLE:"_cp437},
    {33, 16, 16, "Extrémité  du  pédoncule d'une"_cp437},
    {33, 17, 16, "fleur où s'insèrent les pièces"_cp437},
    {33, 18, 16, "florales."_cp437},
    {34, 14, 16, "SEPALE:"_cp437},
    {34, 16, 16, "Pièces du calice qui entourent"_cp437},
    {34, 17, 16, "le bouton floral."_cp437},
    {35, 14, 16, "SESSILE:"_cp437},
    {35, 16, 16, "Se dit de fleurs qui naissent"_cp437},
    {35, 17, 16, "directement sur la tige, sans"_cp437},
    {35, 18, 16, "pédoncule."_cp437},
    {36, 14, 16, "STAMINEE:"_cp437},
    {36, 16, 16, "Se dit  d'une fleur pourvue"_cp437},
    {36, 17, 16, "d'étamines mais qui n'a pas"_cp437},
    {36, 18, 16, "de pistil."_cp437},
    {37, 14, 16, "STIGMATE:"_cp437},
    {37, 16, 16, "Partie supérieure du pistil"_cp437},
    {37, 17, 16, "qui reçoit le pollen sur sa"_cp437},
    {37, 18, 16, "surface gluante  au  moment"_cp437},
    {37, 19, 16, "de la fécondation."_cp437},
    {38, 14, 16, "STOLON:"_cp437},
    {38, 16, 16, "Tige rampante qui par endroit"_cp437},
    {38, 17, 16, "produit  des  racines.  Elles"_cp437},
    {38, 18, 16, "seront le point de départ  de"_cp437},
    {38, 19, 16, "nouveaux pieds."_cp437},
    {39, 14, 16, "STYLE:"_cp437},
    {39, 16, 16, "Partie  du pistil surmontant"_cp437},
    {39, 17, 16, "l' ovaire  et  qui porte  le"_cp437},
    {39, 18, 16, "stigmate."_cp437},
    {40, 14, 16, "UNISEXUEE:"_cp437},
    {40, 16, 16, "Qui porte les organes d'un seul"_cp437},
    {40, 17, 16, "sexe."_cp437},
    {40, 18, 16, "Synonyme: DICLINE"_cp437},
});

// The same cards in the corrected edition, in the same cells: fertilisation is not
// pollination; a drupe has a stone; a pistil has one or more carpels, free or fused; the
// florets make a flower head; a branch names no inflorescence; spelling, accents (on the
// capitals that code page 437 has) and French spacing.
constexpr auto kCorrectedCardItems = std::to_array<CardItem>({
    {1, 14, 16, "AKENE :"_cp437},
    {1, 16, 16, "Fruit sec qui ne s'ouvre pas,"_cp437},
    {1, 17, 16, "à une seule graine, comme le"_cp437},
    {1, 18, 16, "gland, la noisette ou les"_cp437},
    {1, 19, 16, "grains de la fraise."_cp437},
    {2, 14, 16, "ANGIOSPERME :"_cp437},
    {2, 17, 16, "Plante dont les graines sont"_cp437},
    {2, 18, 16, "enfermées dans un fruit."_cp437},
    {3, 14, 16, "ANTHERE :"_cp437},
    {3, 17, 16, "Partie de l'étamine contenant"_cp437},
    {3, 18, 16, "les grains de pollen."_cp437},
    {4, 14, 16, "BILABIÉE :"_cp437},
    {4, 16, 16, "Se dit des corolles ou des"_cp437},
    {4, 17, 16, "calices lorsqu'ils sont divi-"_cp437},
    {4, 18, 16, "sés en deux lèvres."_cp437},
    {5, 14, 16, "BISEXUÉE :"_cp437},
    {5, 16, 16, "Fleur qui possède des étamines"_cp437},
    {5, 17, 16, "(organes mâles) et un pistil"_cp437},
    {5, 18, 16, "(organe femelle)."_cp437},
    {5, 19, 16, "Synonyme : HERMAPHRODITE."_cp437},
    {6, 14, 16, "CALICE :"_cp437},
    {6, 16, 16, "Ensemble des sépales d'une"_cp437},
    {6, 17, 16, "fleur."_cp437},
    {7, 14, 16, "CAPITULE :"_cp437},
    {7, 16, 16, "Groupement de petites fleurs"_cp437},
    {7, 17, 16, "serrées les unes contre les"_cp437},
    {7, 18, 16, "autres sur un pédoncule élargi"_cp437},
    {7, 19, 16, "en plateau."_cp437},
    {8, 14, 16, "CARPELLE :"_cp437},
    {8, 16, 16, "Pièce femelle de la fleur, qui"_cp437},
    {8, 17, 16, "porte les ovules. Le pistil"_cp437},
    {8, 18, 16, "est formé d'un ou de plusieurs"_cp437},
    {8, 19, 16, "carpelles, libres ou soudés."_cp437},
    {9, 14, 16, "COMPOSÉE :"_cp437},
    {9, 16, 16, "Famille de plantes dont les"_cp437},
    {9, 17, 16, "fleurs sont réunies en capitu-"_cp437},
    {9, 18, 16, "les serrés (ex. : pissenlit,"_cp437},
    {9, 19, 16, "pâquerette)."_cp437},
    {10, 14, 16, "COROLLE :"_cp437},
    {10, 16, 16, "Souvent colorée, elle est"_cp437},
    {10, 17, 16, "constituée par l'ensemble des"_cp437},
    {10, 18, 16, "pétales de la fleur."_cp437},
    {11, 14, 16, "CORYMBE :"_cp437},
    {11, 16, 16, "Inflorescence où toutes les"_cp437},
    {11, 17, 16, "fleurs sont sur un même plan,"_cp437},
    {11, 18, 16, "mais les pédoncules sont de"_cp437},
    {11, 19, 16, "longueurs inégales."_cp437},
    {12, 14, 16, "DIOIQUE :"_cp437},
    {12, 16, 16, "Se dit des plantes qui ont des"_cp437},
    {12, 17, 16, "fleurs femelles et des fleurs"_cp437},
    {12, 18, 16, "mâles sur des pieds séparés."_cp437},
    {13, 14, 16, "DRUPE :"_cp437},
    {13, 16, 20, "Fruit charnu dont la graine"_cp437},
    {13, 17, 20, "est enfermée dans un noyau"_cp437},
    {13, 18, 20, "dur (cerise, prune, pêche)."_cp437},
    {14, 14, 16, "ÉPI :"_cp437},
    {14, 16, 16, "Se dit d'une inflorescence dont"_cp437},
    {14, 17, 16, "les fleurs sans pédoncule sont"_cp437},
    {14, 18, 16, "insérées sur un axe principal."_cp437},
    {15, 14, 16, "ÉTAMINE :"_cp437},
    {15, 16, 16, "Organe mâle de la fleur. Le"_cp437},
    {15, 17, 16, "filet et l'anthère sont ses"_cp437},
    {15, 18, 16, "deux composants."_cp437},
    {16, 14, 16, "FÉCONDATION :"_cp437},
    {16, 15, 16, "Union d'une cellule mâle, venue"_cp437},
    {16, 16, 16, "du grain de pollen, et d'une"_cp437},
    {16, 17, 16, "cellule femelle, dans l'ovule."_cp437},
    {16, 18, 16, "La pose du pollen sur le stig-"_cp437},
    {16, 19, 16, "mate est la pollinisation."_cp437},
    {17, 14, 16, "FILET :"_cp437},
    {17, 16, 16, "Partie inférieure de l'étamine"_cp437},
    {17, 17, 16, "supportant l'anthère."_cp437},
    {18, 14, 16, "FLEURON :"_cp437},
    {18, 16, 16, "Chacune des petites fleurs"_cp437},
    {18, 17, 16, "dont la réunion sur un même"_cp437},
    {18, 18, 16, "réceptacle forme un capitule,"_cp437},
    {18, 19, 16, "la « fleur » des Composées."_cp437},
    {19, 14, 16, "HERMAPHRODITE :"_cp437},
    {19, 16, 16, "Fleur possédant des organes re-"_cp437},
    {19, 17, 16, "producteurs mâles et femelles"_cp437},
    {19, 18, 16, "(pistil et étamines)."_cp437},
    {20, 14, 16, "INFLORESCENCE :"_cp437},
    {20, 16, 16, "Se dit de la façon dont les"_cp437},
    {20, 17, 16, "fleurs sont groupées sur une"_cp437},
    {20, 18, 16, "plante."_cp437},
    {21, 14, 16, "MONOIQUE :"_cp437},
    {21, 16, 16, "Se dit d'une plante possédant"_cp437},
    {21, 17, 16, "des fleurs mâles et femelles,"_cp437},
    {21, 18, 16, "séparées, sur le même pied."_cp437},
    {22, 14, 16, "OMBELLE :"_cp437},
    {22, 15, 16, "Se dit de la disposition des"_cp437},
    {22, 16, 16, "fleurs en parasol. Les pédon-"_cp437},
    {22, 17, 16, "cules partent tous d'un même"_cp437},
    {22, 18, 16, "point et s'élèvent au même"_cp437},
    {22, 19, 16, "niveau."_cp437},
    {23, 14, 16, "OVAIRE :"_cp437},
    {23, 16, 16, "Partie renflée du pistil (con-"_cp437},
    {23, 17, 16, "tenant les ovules) qui formera"_cp437},
    {23, 18, 16, "le fruit après la fécondation."_cp437},
    {24, 14, 16, "OVULE :"_cp437},
    {24, 16, 16, "Petit organe contenu dans"_cp437},
    {24, 17, 16, "l'ovaire et qui, après la fé-"_cp437},
    {24, 18, 16, "condation, donnera la graine."_cp437},
    {25, 14, 16, "PAPILIONACÉE :"_cp437},
    {25, 16, 16, "La fleur a un aspect qui rap-"_cp437},
    {25, 17, 16, "pelle celui d'un papillon."_cp437},
    {26, 14, 16, "PÉDONCULE :"_cp437},
    {26, 16, 16, "Tige ou queue d'une fleur."_cp437},
    {27, 14, 16, "PÉTALE :"_cp437},
    {27, 16, 16, "Chez une fleur, division de"_cp437},
    {27, 17, 16, "la corolle."_cp437},
    {28, 14, 16, "PISTIL :"_cp437},
    {28, 16, 16, "Organe femelle d'une fleur,"_cp437},
    {28, 17, 16, "formé d'un ou de plusieurs"_cp437},
    {28, 18, 16, "carpelles, libres ou soudés."_cp437},
    {29, 14, 16, "PISTILLÉE :"_cp437},
    {29, 16, 16, "Se dit d'une fleur unisexuée"_cp437},
    {29, 17, 16, "qui a un pistil mais pas"_cp437},
    {29, 18, 16, "d'étamines."_cp437},
    {30, 14, 16, "POLLEN :"_cp437},
    {30, 16, 16, "Élément reproducteur mâle en"_cp437},
    {30, 17, 16, "forme de grain microscopique,"_cp437},
    {30, 18, 16, "produit par les étamines."_cp437},
    {31, 14, 16, "POLYGAME :"_cp437},
    {31, 16, 16, "Qui présente, sur le même pied,"_cp437},
    {31, 17, 16, "des fleurs hermaphrodites et"_cp437},
    {31, 18, 16, "des fleurs unisexuées."_cp437},
    {32, 14, 16, "RAMEAU :"_cp437},
    {32, 16, 16, "Ramification de la tige : une"_cp437},
    {32, 17, 16, "petite branche."_cp437},
    {33, 14, 16, "RÉCEPTACLE :"_cp437},
    {33, 16, 16, "Extrémité du pédoncule d'une"_cp437},
    {33, 17, 16, "fleur où s'insèrent les pièces"_cp437},
    {33, 18, 16, "florales."_cp437},
    {34, 14, 16, "SÉPALE :"_cp437},
    {34, 16, 16, "Pièce du calice qui entoure"_cp437},
    {34, 17, 16, "le bouton floral."_cp437},
    {35, 14, 16, "SESSILE :"_cp437},
    {35, 16, 16, "Se dit de fleurs qui naissent"_cp437},
    {35, 17, 16, "directement sur la tige, sans"_cp437},
    {35, 18, 16, "pédoncule."_cp437},
    {36, 14, 16, "STAMINÉE :"_cp437},
    {36, 16, 16, "Se dit d'une fleur pourvue"_cp437},
    {36, 17, 16, "d'étamines mais qui n'a pas"_cp437},
    {36, 18, 16, "de pistil."_cp437},
    {37, 14, 16, "STIGMATE :"_cp437},
    {37, 16, 16, "Partie supérieure du pistil"_cp437},
    {37, 17, 16, "qui reçoit le pollen sur sa"_cp437},
    {37, 18, 16, "surface gluante au moment de"_cp437},
    {37, 19, 16, "la pollinisation."_cp437},
    {38, 14, 16, "STOLON :"_cp437},
    {38, 16, 16, "Tige rampante qui, par en-"_cp437},
    {38, 17, 16, "droits, produit des racines :"_cp437},
    {38, 18, 16, "elles seront le point de dé-"_cp437},
    {38, 19, 16, "part de nouveaux pieds."_cp437},
    {39, 14, 16, "STYLE :"_cp437},
    {39, 16, 16, "Partie du pistil surmontant"_cp437},
    {39, 17, 16, "l'ovaire et qui porte le"_cp437},
    {39, 18, 16, "stigmate."_cp437},
    {40, 14, 16, "UNISEXUÉE :"_cp437},
    {40, 16, 16, "Qui porte les organes d'un seul"_cp437},
    {40, 17, 16, "sexe."_cp437},
    {40, 18, 16, "Synonyme : DICLINE."_cp437},
});

// Cards 1 to 40 in turn, each a heading on row 14 and then its lines on consecutive rows.
constexpr bool cardsInTurn(std::span<const CardItem> items) {
  // Number of the card being read; 0 means none yet, so the first item can only be the heading of
  // card 1.
  int card = 0;
  // Each item either opens the next card, fails on its number, or is compared with the item before
  // it. Card 2 has rows 14, 17 and 18: 17 passes because the item before it is the heading, and 18
  // passes as 17 + 1; a row 19 in its place would fail.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CardItem& item = items[i];
    if (item.card == card + 1) {
      // The first item of a new number must be its heading, so a card whose heading was left out
      // fails here: card 3 would then begin on row 17.
      if (item.row != 14) return false;
      card = item.card;
    } else if (item.card != card || i == 0) {
      // Reached by a skipped number or a step back, such as card 5 straight after card 3. The i ==
      // 0 test rejects a first item numbered 0 and keeps the next branch from reading before the
      // start of the table.
      return false;
    } else if (items[i - 1].row != 14 && item.row != items[i - 1].row + 1) {
      // The row just under a heading is not tested, since cards begin their text on row 15, 16 or
      // 17; from the second line on, a gap or a repeated row fails.
      return false;
    }
  }
  // A table that is empty, stops early or runs past the last term fails here, as the last heading
  // seen must be the one numbered kTermCount.
  return card == kTermCount;
}
// An edit that breaks the order in either table stops the build. cardStarts and cardOf depend on
// it: they take a card to be one unbroken run of items, with numbers that never go down.
static_assert(cardsInTurn(kCardItems) && cardsInTurn(kCorrectedCardItems));

// Every text stays inside the card area: rows 14 to 19, columns 16 to 46.
constexpr bool insideCardArea(std::span<const CardItem> items) {
  for (const CardItem& item : items) {
    // Only the left edge of the column is tested here; the right edge depends on the length of the
    // text and comes next.
    if (item.row < 14 || item.row > 19 || item.column < 16) return false;
    // The text has one byte a cell in code page 437, so size() counts cells, accented letters
    // included. The 31 characters of "Se dit d'une inflorescence dont" from column 16 end at 16 +
    // 31 - 1 = 46, the last column allowed; the lines of card 13 start at column 20 and have room
    // for 27. The cast keeps the sum signed.
    if (item.column + static_cast<int>(item.text.size()) - 1 > 46) return false;
  }
  return true;
}
// The glossary clears one fixed rectangle between cards, so text running beyond it would stay on
// the screen under the next card. A line that is too long stops the build instead.
static_assert(insideCardArea(kCardItems) && insideCardArea(kCorrectedCardItems));

// Where card k's items begin in a table (k = 1 to 41, the end).
using CardStarts = std::array<std::size_t, kTermCount + 2>;
// Walks the table once with an index that never goes back, so the items must be sorted by card. In
// the original table card 1 has 4 items and card 2 has 3, which gives start[1] = 0, start[2] = 4
// and start[3] = 7; card k therefore ends where card k + 1 starts.
constexpr CardStarts cardStarts(std::span<const CardItem> items) {
  // The loop never sets slot 0, which stays 0; it is there so that k can serve directly as the
  // index.
  CardStarts start{};
  std::size_t i = 0;
  // Goes one past the last card: at k = 41 the inner loop has moved i to items.size(), and this
  // end mark lets card 40 be cut out like the others.
  for (int k = 1; k <= kTermCount + 1; ++k) {
    while (i < items.size() && items[i].card < k) ++i;
    // i now stands on the first item numbered k or more. Since cardsInTurn proves that no number
    // is missing, that is the heading of card k; a card without items would share the start of the
    // next one and come out empty.
    start[static_cast<std::size_t>(k)] = i;
  }
  return start;
}
// Computed from the table at compile time, so adding or removing a line moves the starts with it.
constexpr CardStarts kCardStart = cardStarts(kCardItems);
// The corrected cards differ in length and need their own index: card 1 has five items here, so
// card 2 starts at 5 instead of 4.
constexpr CardStarts kCorrectedCardStart = cardStarts(kCorrectedCardItems);

// Cuts out card k without copying: the span points into a constexpr table that lives as long as
// the program, so a caller may keep it. The start index must have been computed from the same
// items.
std::span<const CardItem> cardOf(std::span<const CardItem> items, const CardStarts& start, int k) {
  // Must come before the lookups, because operator[] of std::array is not required to check its
  // index and k = 41 would need a slot 42. With k = 0 the two lookups would both give 0, an empty
  // card in place of an error.
  if (k < 1 || k > kTermCount) throw pc::RuntimeError(pc::kIllegalFunctionCall, "no such card");
  const auto from = start[static_cast<std::size_t>(k)];
  const auto to = start[static_cast<std::size_t>(k + 1)];
  // subspan takes a count as its second argument, not an end: original card 2 goes from 4 to 7 and
  // yields 3 items.
  return items.subspan(from, to - from);
}

}  // namespace

// Gives a whole table at once, for callers that walk through all the cards without the start
// index.
std::span<const CardItem> AllCardItems(Edition edition) {
  // Every edition other than Origine gets the corrected cards. The first arm names the span type
  // because the two arrays differ in length and so in type; the second arm then converts to the
  // same span.
  return edition == Edition::Origine ? std::span<const CardItem>(kCardItems) : kCorrectedCardItems;
}

// Stays with the original edition whatever edition the program runs in; DefinitionCard goes
// through the other overload with p.edition.
std::span<const CardItem> CardItems(int k) { return CardItems(Edition::Origine, k); }

// Table and start index are chosen together, since an index fits only its own table: slot 2 of
// kCardStart is 4, and item 4 of the corrected table is still the last line of card 1. A k outside
// 1 to 40 throws from cardOf in either edition.
std::span<const CardItem> CardItems(Edition edition, int k) {
  return edition == Edition::Origine ? cardOf(kCardItems, kCardStart, k)
                                     : cardOf(kCorrectedCardItems, kCorrectedCardStart, k);
}

// Relies on a freshly cleared white area: with exclusive-or, writing the same card a second time
// over itself would erase it, and another card would mix with the first. GlossaryScreen clears the
// area on each accepted key before it calls this, and adds kTermsPerColumn to the index for a term
// in the right column.
void DefinitionCard(Program& p, int k) {
  // CardItems is called before the first PrintXor, so a k out of range throws with nothing drawn.
  for (const CardItem& item : CardItems(p.edition, k)) PrintXor(p, item.text, item.row, item.column);
}

}  // namespace petalys
