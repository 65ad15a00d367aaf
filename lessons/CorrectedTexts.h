// The corrected edition of the lessons' texts: each entry replaces the original text it names
// (the key), wherever a lesson screen prints it. A corrected text fits the cells of the text it
// replaces: the same width for a fixed-width field (menu entries, box lines, labels), the free
// cells beside it for the rest. Science, spelling, accents (É and Ç are the only accented
// capitals of code page 437) and French spacing are corrected; nothing else changes.
#pragma once

#include <array>
#include <string_view>

#include "program/Edition.h"
#include "program/Program.h"
#include "pc/Cp437.h"

namespace petalys {

inline constexpr auto kLessonCorrections = std::to_array<Correction>({
    // ---------------------------------------------------------------- title and contents
    {"VERDISCAN   Vers 1.00  ....... 3éme partie: PETALYS"_cp437,
     "VERDISCAN   Vers 1.00  ....... 3e partie : PETALYS"_cp437},
    // The ticker's texts keep their lengths: the ticker's steps are counted on them.
    {" PETALYS  est le troisième volume de VERDISCAN  et fait suite à SEMAILLE et à SYLVANIE ***"
     "            Cette partie traite des fleurs et de la formation des fruits. "_cp437,
     " PETALYS est le troisième volume de VERDISCAN et fait suite à SEMAILLE et à SYLVANIE. ***"
     "             Cette partie traite des fleurs et de la formation des fruits. "_cp437},
    {"GENERALITES:"_cp437, "GÉNÉRALITÉS :"_cp437},
    {"FORMES:"_cp437, "FORMES :"_cp437},
    {"FLEURS:"_cp437, "FLEURS :"_cp437},
    {"Formes des corolles  et des Inflorescences."_cp437, "Formes des corolles et des inflorescences."_cp437},
    {"-----  PLANCHES représentant  différentes coupes de fleurs."_cp437,
     "-----  PLANCHES représentant différentes coupes de fleurs."_cp437},
    {"Dans les menus, utilisez les touches flèchées  pour sélectionner votre choix. "
     "Pressez [ENTREE] pour valider.         "_cp437,
     "Dans les menus, utilisez les touches fléchées pour sélectionner votre choix. "
     "Pressez [ENTRÉE] pour valider.          "_cp437},
    {"Voulez vous quitter ce programme ? Oui / Non"_cp437, "Voulez-vous quitter ce programme ? Oui / Non"_cp437},

    // ---------------------------------------------------------------- GENERALITES
    {"GENERALITES"_cp437, "GÉNÉRALITÉS"_cp437},
    {"*  Les  fleurs sont  les  organes  reproducteurs  des plantes."_cp437,
     "*  Les fleurs sont les organes reproducteurs des plantes à fleurs."_cp437},
    {"*  Elles sont généralement bisexuées (Elles portent à la fois"_cp437,
     "*  Elles sont le plus souvent bisexuées : elles portent à la fois"_cp437},
    {"   des organes mâles et femelles - Etamines et pistils)."_cp437,
     "   des organes mâles et femelles, les étamines et le pistil."_cp437},
    {"*  Les  fleurs unisexuées ( ou  diclines ) sont dites:"_cp437,
     "*  Les fleurs unisexuées (ou diclines) sont dites :"_cp437},
    {"       -   pistilées si elles n'ont"_cp437, "       -   pistillées si elles n'ont"_cp437},
    {"*  Les  croquis  et  coupes  de  ce"_cp437, "*  Les croquis et coupes de ce"_cp437},
    {"   les fleurs bisexueés."_cp437, "   les fleurs bisexuées."_cp437},
    {"Suivant  les  fleurs portées"_cp437, "Suivant les fleurs portées"_cp437},
    {"par  les pieds  des plantes,"_cp437, "par les pieds des plantes,"_cp437},
    {"on dira  que  ces dernières"_cp437, "on dira que ces dernières"_cp437},
    {" Particularité: Elles possèdent"_cp437, " Particularité : elles portent "_cp437},
    {" des fleurs  hermaphrodites  et"_cp437, " des fleurs hermaphrodites et  "_cp437},
    {" unisexuées  sur  le même pied."_cp437, " unisexuées sur le même pied.  "_cp437},
    {"   Les plants de Chanvre, de   "_cp437, "  Les plants de chanvre et de  "_cp437},
    {"Houblon, ainsi que les dattiers"_cp437, " houblon, ainsi que le dattier."_cp437},
    {" Les arbres  comme le Frêne et "_cp437, " Des arbres comme le frêne et  "_cp437},
    {"          l'Erable.            "_cp437, "          l'érable.            "_cp437},

    // ---------------------------------------------------------------- FORMES
    {"*  Les  fleurs peuvent présenter différents aspects"_cp437,
     "*  Les fleurs peuvent présenter différents aspects,"_cp437},
    {"* Les corolles composées par les pétales"_cp437, "* Les corolles, formées par les pétales,"_cp437},
    {"  sont variées et souvent trés colorées."_cp437, "  sont variées et souvent très colorées."_cp437},
    {"* Les  fleurs  peuvent  être regroupées"_cp437, "* Les fleurs peuvent être regroupées"_cp437},
    {"  sur  une  tige,   on  parlera  alors "_cp437, "  sur une tige : on parle alors"_cp437},
    {"-------------------- DIFFERENTS TYPES DE COROLLES --------------------"_cp437,
     "-------------------- DIFFÉRENTS TYPES DE COROLLES --------------------"_cp437},
    {"   En plus de la forme simple,les corolles peuvent prendre des formes"_cp437,
     "   En plus de la forme simple, les corolles peuvent prendre des formes"_cp437},
    {"différentes  plus élaborées."_cp437, "différentes, plus élaborées."_cp437},
    {"     Genet,Haricot     |    Linaire commune    |      Paquerette"_cp437,
     "     Genêt, haricot    |    Linaire commune    |      Pâquerette"_cp437},
    {"     Trèfle,Cytise     |    Bugle rampante     |   Bleuet, Pissenlit"_cp437,
     "     Trèfle, cytise    |    Bugle rampante     |   Bleuet, pissenlit"_cp437},
    // A corymb is not a raceme, and "rameau" (a branch) names no kind of inflorescence: the
    // two lower corners are the corymb and the raceme (grappe).
    {"-------------------------  DIFFERENTES INFLORESCENCES  -------------------------"_cp437,
     "-------------------------  DIFFÉRENTES INFLORESCENCES  -------------------------"_cp437},
    {"   Les fleurs peuvent être groupées sur des tiges.Ces ensembles de"_cp437,
     "   Les fleurs peuvent être groupées sur des tiges. Ces ensembles de"_cp437},
    {"fleurs s'appellent  - Inflorescences - "_cp437, "fleurs s'appellent des inflorescences."_cp437},
    {"  Selon le type de ramification, l'inflorescence sera  en ombelle,"_cp437,
     "  Selon le type de ramification, l'inflorescence sera en ombelle,"_cp437},
    {"corymbe (ou grappe) ou en épi. "_cp437, "en épi, en corymbe ou en grappe."_cp437},
    {"Ombelle:"_cp437, "Ombelle :"_cp437},
    {"Epi:"_cp437, "Épi :"_cp437},
    {"Corymbe (ou grappe):"_cp437, "Corymbe :"_cp437},
    {"Les fleurs se trouvent sur des"_cp437, "Des pédoncules de longueurs inégales"_cp437},
    {"pédoncules latéraux."_cp437, "mettent les fleurs au même niveau."_cp437},
    {"|    Rameau:"_cp437, "|    Grappe :"_cp437},
    {"|    Comme  pour  la  forme  en épi, mais"_cp437, "|    Comme l'épi, mais chaque fleur est"_cp437},
    {"|    les pédoncules latéraux  poussent en"_cp437, "|    portée par un pédoncule, inséré le"_cp437},
    {"|    biais par rapport à l'inflorescence."_cp437, "|    long de l'axe."_cp437},

    // ---------------------------------------------------------------- FLEURS
    {"   Etamine    "_cp437, "   Étamine    "_cp437},
    {"   Pedoncule  "_cp437, "   Pédoncule  "_cp437},
    {" Eglantier    "_cp437, " Églantier    "_cp437},
    // Labels of the drawings: capitals as in the rest of each list.
    {"Etamine"_cp437, "Étamine"_cp437},
    {"Etamines"_cp437, "Étamines"_cp437},
    {"style"_cp437, "Style"_cp437},
    {"ovule"_cp437, "Ovule"_cp437},
    {"ovaire"_cp437, "Ovaire"_cp437},
    // The dog rose: free carpels on the wall of the cup; the fleshy cup makes a false fruit.
    {"EGLANTIER:     Arbrisseau  épineux se trouvant  fréquemment  dans les haies."_cp437,
     "ÉGLANTIER :    Arbrisseau épineux, fréquent dans les haies. Les fleurs sont"_cp437},
    {"Les fleurs sont roses ou blanches.  Il sert de porte-greffe à"_cp437,
     "roses ou blanches. Il sert de porte-greffe à certains rosiers"_cp437},
    {"certains rosiers cultivés."_cp437, "cultivés. Les carpelles, nombreux et libres, sont fixés sur"_cp437},
    {"Les carpelles sont nombreux.  Les ovaires sont fixés  au fond"_cp437,
     "la paroi d'un réceptacle en forme de coupe. Chacun deviendra"_cp437},
    {"d'un réceptacle en forme de coupe. Ils deviendront des akènes"_cp437,
     "un akène contenant une graine. Le réceptacle devient charnu :"_cp437},
    {"contenant chacun une graine. L'ensemble est un  fruit composé"_cp437,
     "l'ensemble, le cynorhodon, est un faux fruit (on en fait de"_cp437},
    {"qui est le cynorhodon  -  ( Fruit comestible en confiture. )."_cp437, "la confiture)."_cp437},
    // The strawberry.
    {"Remarques:"_cp437, "Remarques :"_cp437},
    {"aperçoit  à  la  surface"_cp437, "voit sur la fraise, des"_cp437},
    {"de  la  fraise  sont les"_cp437, "akènes, sont les vrais"_cp437},
    {"vrais fruits. La partie charnue de la fraise est le réceptacle."_cp437,
     "fruits. La partie charnue de la fraise est le réceptacle, renflé ;"_cp437},
    {"Chez  l'églantier il est en forme de coupe ; ici il est renflé."_cp437,
     "chez l'églantier, il est en forme de coupe."_cp437},
    // The cherry: the wild cherry is the wild form of the same species; the stone is the
    // hardened inner wall of the ovary, around the seed.
    {"ses fruits. Le merisier est une"_cp437, "ses fruits. Le merisier en est"_cp437},
    {"espèce sauvage."_cp437, "la forme sauvage."_cp437},
    {"             La fleur du cerisier n'a qu'un carpelle. L'ovaire en"_cp437,
     "             La fleur du cerisier n'a qu'un carpelle. L'ovaire, en"_cp437},
    {"grossissant deviendra le fruit. La partie intérieure"_cp437,
     "grossissant, deviendra le fruit, une drupe : sa paroi interne"_cp437},
    {"du fruit est dure, c'est le noyau."_cp437, "durcit en noyau, qui enferme la graine."_cp437},
    // The apple: a false fruit (pome) whose flesh comes mostly from the receptacle, not a drupe.
    {"POMMIER  :   Les fleurs sont roses ou parfois blanches. Le fruit est une"_cp437,
     "POMMIER :    Les fleurs sont roses ou parfois blanches. Le fruit, la"_cp437},
    {"drupe à pépins   ( ou pomme ).   La fleur a  cinq carpelles"_cp437,
     "pomme, est un faux fruit : sa chair vient surtout du"_cp437},
    {"formant ce qui peut s'appeler le pistil."_cp437,
     "réceptacle, soudé autour de l'ovaire. Les cinq carpelles"_cp437},
    {"Après fécondation, les parois intérieures deviennent cornées"_cp437,
     "soudés forment le pistil ; après la fécondation, leurs parois"_cp437},
    {"et les ovules deviennent des pépins."_cp437,
     "deviennent cornées (le trognon) et les ovules des pépins."_cp437},
});

// The text a lesson screen shows in place of `original`, in the program's edition.
inline std::string_view Shown(const Program& p, std::string_view original) {
  return InEdition(p.edition, kLessonCorrections, original);
}

}  // namespace petalys
