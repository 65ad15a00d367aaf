#include "lessons/TeacherNotes.h"

#include <array>

namespace petalys {
namespace {

constexpr auto kNotes = std::to_array<TeacherNote>({
    // ---------------------------------------------------------------- science
    {"GÉNÉRALITÉS, la page générale", "Les fleurs sont les organes reproducteurs des plantes.",
     "Seules les plantes à fleurs (les Angiospermes) ont des fleurs : les fougères, les mousses "
     "et les conifères se reproduisent sans fleurs. Les fleurs sont les organes reproducteurs "
     "des plantes à fleurs."},
    {"FORMES, les types de corolles", "Composée",
     "La composée n'est pas un type de corolle : c'est un capitule, un groupe de petites fleurs "
     "(les fleurons) serrées sur un réceptacle commun. Chez les Composées (Astéracées : "
     "pâquerette, bleuet, pissenlit), les corolles des fleurons sont en tube ou en languette. "
     "L'édition corrigée garde ce mot sur l'écran : à expliquer en classe."},
    {"FORMES, les inflorescences", "corymbe (ou grappe)",
     "Un corymbe n'est pas une grappe. Dans la grappe, chaque fleur a son pédoncule et les "
     "fleurs s'étagent le long de l'axe. Dans le corymbe, les pédoncules, insérés à des "
     "hauteurs différentes, sont de longueurs inégales et amènent toutes les fleurs au même "
     "niveau, comme le dit la fiche CORYMBE du lexique."},
    {"FORMES, les inflorescences, le coin « Rameau »", "Comme pour la forme en épi, mais",
     "« Rameau » (une branche) ne désigne aucun type d'inflorescence. Le texte décrit une "
     "grappe : les fleurs sont disposées le long d'un axe comme dans l'épi, mais chacune est "
     "portée par un pédoncule. Une grappe ramifiée s'appelle une panicule."},
    {"FLEURS, la fiche Pétales", "Un onglet les rattache au calice.",
     "Les pétales sont insérés sur le réceptacle, entre les sépales et les étamines, et non sur "
     "le calice. L'onglet est la base étroite de certains pétales (œillet, giroflée) ; tous les "
     "pétales n'en ont pas."},
    {"FLEURS, l'églantier", "Les ovaires sont fixés au fond d'un réceptacle en forme de coupe.",
     "Les carpelles, nombreux et libres, sont fixés sur toute la paroi intérieure du réceptacle "
     "creusé en coupe, pas seulement au fond."},
    {"FLEURS, l'églantier", "L'ensemble est un fruit composé qui est le cynorhodon",
     "Chaque carpelle devient un akène : ce sont les vrais fruits. Le réceptacle devient charnu "
     "et les enferme : le cynorhodon est un faux fruit, comme la fraise (dont le réceptacle est "
     "bombé au lieu d'être creux)."},
    {"FLEURS, le cerisier", "Le merisier est une espèce sauvage.",
     "Le merisier (Prunus avium) est la forme sauvage de l'espèce même du cerisier cultivé à "
     "cerises douces, non une autre espèce. Le griottier, aux cerises acides, est une autre "
     "espèce (Prunus cerasus)."},
    {"FLEURS, le cerisier", "La partie intérieure du fruit est dure, c'est le noyau.",
     "Le noyau est la paroi interne de l'ovaire devenue dure (l'endocarpe) ; il enferme la "
     "graine, l'amande. La cerise, fruit charnu à noyau, est une drupe."},
    {"FLEURS, le pommier", "Le fruit est une drupe à pépins ( ou pomme ).",
     "La pomme n'est pas une drupe : c'est un faux fruit (un piridion). Sa chair vient surtout "
     "du réceptacle, qui entoure l'ovaire et s'y soude ; les cinq carpelles soudés forment le "
     "trognon, dont les parois deviennent cornées et qui contient les pépins, les graines. "
     "C'est ce que montre déjà l'écran du fraisier : la partie charnue peut venir du "
     "réceptacle."},
    {"Lexique, CARPELLE", "Chacune des pièces florales qui soudées ensemble forment le pistil.",
     "Le carpelle est la pièce femelle de la fleur, qui porte les ovules. Le pistil est formé "
     "d'un ou de plusieurs carpelles, libres ou soudés : un seul chez le cerisier, de nombreux "
     "carpelles libres chez l'églantier et le fraisier, cinq carpelles soudés chez le pommier."},
    {"Lexique, DRUPE", "Fruit qui a une chair abondante.",
     "Une drupe est un fruit charnu à noyau : la paroi interne de l'ovaire durcit et enferme la "
     "graine (cerise, prune, pêche, olive). Une chair abondante ne suffit pas : la tomate, "
     "charnue et à nombreuses graines, est une baie."},
    {"Lexique, FÉCONDATION", "(Grain de pollen se posant sur le stigmate.",
     "Le dépôt du pollen sur le stigmate est la pollinisation, non la fécondation. La "
     "fécondation vient ensuite : le tube pollinique conduit la cellule reproductrice mâle "
     "jusqu'à l'ovule, où elle s'unit à la cellule reproductrice femelle. La parenthèse "
     "n'était pas fermée."},
    {"Lexique, FLEURON", "forme une fleur composée.",
     "La réunion des fleurons sur un même réceptacle forme un capitule (la « fleur » de la "
     "pâquerette ou du pissenlit) : c'est une inflorescence, non une fleur."},
    {"Lexique, PISTIL", "résultant de la soudure de plusieurs carpelles.",
     "Le pistil est formé d'un ou de plusieurs carpelles, libres ou soudés ; le lexique "
     "contredisait le cerisier, qui n'a qu'un carpelle, et l'églantier, aux carpelles libres."},
    {"Lexique, RAMEAU", "Dénomination de la forme d'une inflorescence.",
     "Un rameau est une ramification de la tige, une branche ; ce n'est pas le nom d'une forme "
     "d'inflorescence."},
    {"Lexique, STIGMATE", "au moment de la fécondation.",
     "Le stigmate reçoit le pollen au moment de la pollinisation ; la fécondation a lieu plus "
     "tard, dans l'ovule."},

    // ---------------------------------------------------------------- spelling and typography
    {"Titre, la ligne de la série", "3éme partie:", "3e partie : l'abréviation de « troisième » est « 3e »."},
    {"GÉNÉRALITÉS, la page générale", "bisexueés", "bisexuées"},
    {"GÉNÉRALITÉS, la page générale ; lexique, PISTILEE", "pistilées",
     "pistillées (pistillé prend deux l, comme pistil) ; dans le lexique, « Pistillée »"},
    {"GÉNÉRALITÉS, la page générale", "( ou diclines ) sont dites:",
     "(ou diclines) sont dites : pas d'espace à l'intérieur des parenthèses, une espace avant "
     "les deux-points"},
    {"GÉNÉRALITÉS, la page générale", "(Elles portent à la fois",
     "(elles portent à la fois : pas de capitale au milieu d'une phrase ; de même « Etamines », "
     "« Chanvre », « Houblon », « Frêne », « l'Erable », « (Organe femelle) », « (Pistils et "
     "Etamines) »"},
    {"GÉNÉRALITÉS, les exemples", "Chanvre, de Houblon", "chanvre, de houblon"},
    {"FORMES, la page des formes", "trés colorées", "très colorées"},
    {"FORMES, les types de corolles", "Genet,Haricot", "Genêt, haricot : l'accent, et une espace après la virgule"},
    {"FORMES, les types de corolles ; lexique, COMPOSEE", "Paquerette", "Pâquerette"},
    {"FORMES, les types de corolles", "simple,les", "simple, les"},
    {"FORMES, les inflorescences", "tiges.Ces", "tiges. Ces"},
    {"F1 et lexique, les consignes", "flèchées", "fléchées (de flécher)"},
    {"Lexique, la liste des mots", "Akene", "Akène ; de même « Pédoncule » et « Pétale », que la liste écrivait sans accent"},
    {"FLEURS, la liste des parties", "Pedoncule", "Pédoncule"},
    {"Lexique, OVAIRE", "pistil(contenant", "pistil (contenant : une espace avant la parenthèse"},
    {"Lexique, STOLON", "par endroit", "par endroits"},
    {"La question pour quitter", "Voulez vous", "Voulez-vous : le trait d'union de l'inversion"},
    {"Titres et étiquettes", "Etamine",
     "Étamine : la capitale accentuée, là où le jeu de caractères du PC l'a (É et Ç) ; de même "
     "« Églantier », « Épi », « GÉNÉRALITÉS », « DIFFÉRENTS ». Il n'a pas È, Ê ni Ï : « AKENE », "
     "« ANTHERE », « PARTICULIERES », « DIOIQUE » restent ainsi."},
});

}  // namespace

std::span<const TeacherNote> teacherNotes() { return kNotes; }

}  // namespace petalys
