/*
 * Builds the table of lesson screens, each with the full string of keys that leads to it from the
 * start. Longer paths are made by adding keys to shorter ones, so a change to the way into a menu
 * carries over to the screens below it. The rows for flower parts, plants and glossary terms come
 * from loops in which the position in a list decides how many times Down is typed. The table is
 * made on the first call and then kept, and look-ups by name return references into it.
 */
#include "reading/LessonScreens.h"

#include <stdexcept>

#include "glossary/TermTable.h"
#include "pc/Cp437.h"

namespace petalys {
namespace {

// Puts one space between the two, so neither may be empty, or the result would start or end with a
// stray space.
std::string then(const std::string& keys, const std::string& more) { return keys + " " + more; }

// `key` typed n times ("" for none).
std::string repeat(const std::string& key, int n) {
  std::string out;
  // The space goes before each key but the first: repeat("Down", 3) gives "Down Down Down".
  for (int i = 0; i < n; ++i) out += (out.empty() ? "" : " ") + key;
  return out;
}

// Enter on the entry `downs` places below the first: "Enter", "Down Enter", ...
std::string chooseEntry(int downs) { return downs ? then(repeat("Down", downs), "Enter") : "Enter"; }

// A term as the list shows it, without its trailing spaces (UTF-8).
std::string termText(int k) {
  // Terms are numbered from 1, as in the loop that builds the glossary rows.
  std::string utf8 = pc::toUtf8(Term(k));
  while (!utf8.empty() && utf8.back() == ' ') utf8.pop_back();
  // Removing single bytes is sound here because a space is one byte in UTF-8 and never part of a
  // longer character.
  return utf8;
}

// "Fécondation" -> "fecondation": a name fit for a file.
std::string handleOf(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // decodeUtf8 moves i on past the character it reads, which is why the loop has no step of its
    // own.
    const char32_t c = pc::decodeUtf8(utf8, i);
    // The two strings go together position by position and must stay the same length: É is the
    // sixteenth character of the first, and the sixteenth of the second is e.
    const std::u32string_view accented = U"àâäçéèêëîïôöùûüÉ", plain = U"aaaceeeeiioouuue";
    if (const std::size_t at = accented.find(c); at != std::u32string_view::npos) {
      out += static_cast<char>(plain[at]);
    } else if (c >= U'A' && c <= U'Z') {
      out += static_cast<char>(c - U'A' + U'a');
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::vector<LessonScreen> makeTable() {
  // The title gives way to the main menu after two keys, one for each of its parts.
  const std::string menu = "Space Space";
  // With menu as "Space Space", generalites is "Space Space Enter" and plantTypes is "Space Space
  // Enter Space".
  const std::string generalites = then(menu, "Enter"), plantTypes = then(generalites, "Space");
  const std::string formes = then(menu, "Down Enter");
  const std::string fleurs = then(menu, "Down Down Enter"), constitution = then(fleurs, "Enter");
  const std::string particular = then(fleurs, "Down Enter");
  const std::string lexique = then(menu, "F2");
  // Names have to be unique, since lessonScreen returns the first match. Other code asks for these
  // screens by name, so renaming one means changing its users too.
  std::vector<LessonScreen> s = {
      {"title-series", "Titre", "La série VERDISCAN", "wait:3", true},
      {"title-volume", "Titre", "Le volume PETALYS et son texte d'information", "Space wait:30", true},
      {"main-menu", "Menu général", "Le menu général", menu, true},
      {"contents", "Menu général", "F1 : le contenu des rubriques et l'aide", then(menu, "F1 wait:6"), true},
      {"generalites-page", "GENERALITES", "La page générale", generalites, true},
      {"generalites-monoiques", "GENERALITES", "Plantes monoïques", plantTypes, true},
      {"generalites-monoiques-examples", "GENERALITES", "Exemples de plantes monoïques",
       then(plantTypes, "Enter"), true},
      {"generalites-dioiques", "GENERALITES", "Plantes dioïques", then(plantTypes, "Down"), true},
      {"generalites-dioiques-examples", "GENERALITES", "Exemples de plantes dioïques",
       then(plantTypes, "Down Enter"), true},
      {"generalites-polygames", "GENERALITES", "Plantes polygames", then(plantTypes, "Down Down"), true},
      {"generalites-polygames-examples", "GENERALITES", "Exemples de plantes polygames",
       then(plantTypes, "Down Down Enter"), true},
      {"generalites-retour", "GENERALITES", "Retour au menu général", then(plantTypes, "Up"), false},
      {"formes-page", "FORMES", "La page des formes", formes, true},
      {"formes-corolles", "FORMES", "Différents types de corolles", then(formes, "Enter"), true},
      {"formes-inflorescences", "FORMES", "Les inflorescences", then(formes, "Down Enter"), true},
      {"fleurs-menu", "FLEURS", "Le menu FLEURS", fleurs, true},
      {"fleurs-constitution", "FLEURS", "Constitution d'une fleur", constitution, true},
      {"fleurs-constitution-calice", "FLEURS", "Le pointeur sur le calice",
       then(constitution, repeat("Down", 4)), false},
  };
  const char* const parts[][2] = {{"petales", "Pétale"}, {"etamine", "Etamine"},
                                  {"pistil", "Pistil"},   {"sepales", "Sépale"},
                                  {"calice", "Calice"},   {"pedoncule", "Pédoncule"}};
  // The order of parts is the order down the list on the screen: i = 0 types just "Enter", i = 3
  // types "Down Down Down Enter". The handout's flowerParts builds the same "fleurs-card-" names.
  for (int i = 0; i < 6; ++i) {
    s.push_back({std::string("fleurs-card-") + parts[i][0], "FLEURS", std::string("Fiche : ") + parts[i][1],
                 then(constitution, chooseEntry(i)), true});
  }
  // Up without Enter only moves the highlight, so this row stays out of the booklet.
  s.push_back({"fleurs-constitution-retour", "FLEURS", "Retour Menu", then(constitution, "Up"), false});
  s.push_back({"fleurs-particulieres", "FLEURS", "Constitutions particulières", particular, true});
  const char* const plants[][2] = {{"eglantier", "L'églantier"}, {"fraisier", "Le fraisier"},
                                   {"cerisier", "Le cerisier"}, {"pommier", "Le pommier"}};
  // As with the parts, the position in plants is the number of Downs: "fleurs-cerisier" takes two.
  for (int i = 0; i < 4; ++i) {
    s.push_back({std::string("fleurs-") + plants[i][0], "FLEURS", plants[i][1],
                 then(particular, chooseEntry(i)), true});
  }
  s.push_back({"glossary-open", "LEXIQUE", "F2 : le lexique", lexique, true});
  for (int k = 1; k <= kTermCount; ++k) {
    // Down the left column, or across to the right one and down it; the last term is reached
    // by going up from the first, round the list.
    std::string keys;
    // Tested before the column check, which the last term could pass as well; it would then be
    // given the longer way down the right column.
    if (k == kTermCount) {
      keys = then(lexique, "Up Enter");
    } else if (k > kTermsPerColumn) {
      // Right lands on the top of the second column, so term kTermsPerColumn + 1 needs no Down at
      // all, hence the - 1.
      keys = then(then(lexique, "Right"), chooseEntry(k - kTermsPerColumn - 1));
    } else {
      keys = then(lexique, chooseEntry(k - 1));
    }
    // "Fécondation" becomes "glossary-fecondation". isGlossaryCard goes by the section, so a
    // further row under LEXIQUE that is not a card would have to be excluded there.
    s.push_back({"glossary-" + handleOf(termText(k)), "LEXIQUE", "Définition : " + termText(k), keys, true});
  }
  s.push_back({"clock", "Horloge", "F10 : l'horloge", then(menu, "F10 wait:2"), false});
  s.push_back({"quit", "Quitter", "La question avant de quitter", then(menu, "Up Enter"), false});
  // The exercises of F3, for the gallery: the round the morning clock of a session asks.
  s.push_back({"exercises-open", "Exercices", "F3 : les exercices", then(menu, "F3"), false});
  // These keys fit one given round. Each script answers the questions in turn, so another order of
  // questions or answers would call for new keys in all of them.
  s.push_back({"exercises-right", "Exercices", "Exercices : une bonne réponse", then(menu, "F3 Down Down Enter"), false});
  // Answers the second question with three Downs, where the scripts for the definition, the flower
  // and the corolla use two.
  s.push_back({"exercises-wrong", "Exercices", "Exercices : une mauvaise réponse", then(menu, "F3 Down Down Enter Space Down Down Down Enter"), false});
  s.push_back({"exercises-definition", "Exercices", "Exercices : une définition", then(menu, "F3 Down Down Enter Space Down Down Enter Space"), false});
  s.push_back({"exercises-flower", "Exercices", "Exercices : la fleur en coupe", then(menu, "F3 Down Down Enter Space Down Down Enter Space Down Down Down Enter Space"), false});
  s.push_back({"exercises-corolla", "Exercices", "Exercices : un type de corolle", then(menu, "F3 Down Down Enter Space Down Down Enter Space Down Down Down Enter Space Down Down Down Down Enter Space"), false});
  // Goes through ten answers, each followed by Space. The second uses the same three Downs as the
  // wrong answer above.
  s.push_back({"exercises-score", "Exercices", "Exercices : le résultat", then(menu, "F3 Down Down Enter Space Down Down Down Enter Space Down Down Down Enter Space Down Down Down Down Enter Space Enter Space Enter Space Down Down Down Enter Space Down Enter Space Enter Space Down Down Down Enter Space"), false});
  return s;
}

}  // namespace

const std::vector<LessonScreen>& lessonScreens() {
  static const std::vector<LessonScreen> table = makeTable();
  return table;
}

// The returned reference points into the kept table and stays good for the rest of the run. The
// match is exact, including case.
const LessonScreen& lessonScreen(std::string_view name) {
  for (const LessonScreen& s : lessonScreens()) {
    if (s.name == name) return s;
  }
  throw std::out_of_range("no lesson screen named \"" + std::string(name) + "\"");
}

}  // namespace petalys
