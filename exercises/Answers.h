// The answers a question can offer, by the set they come from: the parts of the flower (the
// constitution screen's list), the glossary's terms, the four plants of the particular
// constitutions, the corolla types and the inflorescence types of FORMES. Names are code page
// 437 texts as the lesson prints them, without padding.
#pragma once

#include <string>
#include <string_view>

namespace petalys {

enum class AnswerSet { FlowerPart, Term, Plant, Corolla, Inflorescence };

// How many answers the set holds; they are numbered from 1.
int AnswerCount(AnswerSet set);
// The name of answer k of the set (code page 437, no leading or trailing spaces).
std::string_view AnswerName(AnswerSet set, int k);

// A name reduced to what a pupil reads: lower case, accents taken off, spaces out. Two answers
// with the same key are the same answer ("Pétale" of the flower and "Petale" of the glossary).
std::string AnswerKey(std::string_view cp437);

// The text's words reduced the same way, each followed by one space: "l'étamine." gives
// "l etamine ".
std::string PlainWords(std::string_view cp437);
// Whether one of the text's words begins with the answer's key: "Les étamines" names Etamine.
bool TextNames(std::string_view cp437, std::string_view answerName);

// A code page 437 text without its leading and trailing spaces.
std::string_view Trimmed(std::string_view cp437);

}  // namespace petalys
