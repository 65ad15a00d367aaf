// The booklets' own words (UTF-8): titles, headings and the phrases around the lesson's text.
#pragma once

#include <string>

namespace petalys::words {

inline constexpr const char* kTitle = "PETALYS";
inline constexpr const char* kSubtitle = "Leçons de botanique : les fleurs et la formation des fruits";
inline constexpr const char* kContents = "Sommaire";
// A long section in the contents: its first page, then "second … last (pages 3 à 9)".
inline std::string pageRange(int first, int last) {
  // pageRange(3, 9) gives "(pages 3 à 9)". The numbers are taken as they come: first should not be
  // above last, and a single page would still read as a range.
  return "(pages " + std::to_string(first) + " à " + std::to_string(last) + ")";
}
// The spaces on both sides are part of the string.
inline constexpr const char* kEllipsis = "  …  ";

// The handout.
inline constexpr const char* kHandoutKind = "Document pour la classe";
// Adjacent literals are joined into one string, so each piece but the last has to end in its own
// space.
inline constexpr const char* kHandoutAbout =
    "Les leçons du logiciel, page par page, avec leurs dessins légendés ; le lexique ; "
    "une fiche d'exercices et, pour l'enseignant, son corrigé et des notes sur le texte d'origine.";
inline constexpr const char* kLexicon = "Lexique";
// Same spelling as the section name that the lesson's screen table gives the glossary screens.
inline constexpr const char* kLexiconSection = "LEXIQUE";
inline constexpr const char* kWorksheet = "Fiche d'exercices : les parties de la fleur";
inline constexpr const char* kWorksheetSection = "EXERCICES";
inline constexpr const char* kPupilLine = "Nom : ............................   Classe : ............   Date : ............";
// The task numbers are typed into the texts, so adding or moving a task means renumbering them by
// hand.
inline constexpr const char* kWorksheetTask =
    "1. Écris sur chaque ligne le nom de la partie de la fleur que montre le trait.";
inline constexpr const char* kWorksheetTableTask =
    "2. Complète le tableau : le nom de chaque partie, puis à quoi elle sert.";
inline constexpr const char* kNumberHead = "N°";
inline constexpr const char* kPartHead = "Nom de la partie";
inline constexpr const char* kRoleHead = "À quoi sert-elle ?";
inline constexpr const char* kCardHead = "Ce qu'en dit la fiche du logiciel";
inline constexpr const char* kTeacherPage = "Page de l'enseignant";
inline constexpr const char* kTeacherSection = "ENSEIGNANT";
inline constexpr const char* kAnswers = "Corrigé de la fiche d'exercices";
inline constexpr const char* kTeacherNotes = "Notes pour l'enseignant";
inline constexpr const char* kTeacherNotesAbout =
    "Le logiciel montre ses textes d'origine tels qu'ils sont, fautes comprises. "
    "Voici ce qu'il faut corriger avec les élèves.";
// Ends in a space, as kCorrection does, so that the quoted text can follow directly.
inline constexpr const char* kOriginal = "Texte d'origine : ";
inline constexpr const char* kCorrection = "Correction : ";

}  // namespace petalys::words
