#include "exercises/Answers.h"

#include <array>
#include <cstddef>
#include <string>

#include "glossary/TermTable.h"
#include "lessons/ConstitutionScreen.h"
#include "lessons/ParticularConstitutions.h"
#include "pc/Cp437.h"
#include "pc/RuntimeError.h"

namespace petalys {
namespace {

// The corolla types of the corolla page, and the simple form its first line sets them against.
constexpr std::array<std::string_view, 4> kCorollaNames = {
    "Papilionacée"_cp437, "Bilabiée"_cp437, "Composée"_cp437, "Simple"_cp437};
// The inflorescence types of the inflorescence page, in the order of the picture's corners:
// top left, top right, bottom left, bottom right.
constexpr std::array<std::string_view, 4> kInflorescenceNames = {
    "Ombelle"_cp437, "Epi"_cp437, "Corymbe"_cp437, "Rameau"_cp437};

// The plain letter under an accented one of code page 437 (lower case), or 0.
char plainLetter(unsigned char c) {
  switch (c) {
    case 128: case 135: return 'c';                                  // Ç ç
    case 129: case 150: case 151: case 154: case 163: return 'u';    // ü û ù Ü ú
    case 130: case 136: case 137: case 138: case 144: return 'e';    // é ê ë è É
    case 131: case 132: case 133: case 134: case 142: case 143: case 160: return 'a';
    case 139: case 140: case 141: case 161: return 'i';              // ï î ì í
    case 147: case 148: case 149: case 153: case 162: return 'o';    // ô ö ò Ö ó
    default: return 0;
  }
}

}  // namespace

int AnswerCount(AnswerSet set) {
  switch (set) {
    case AnswerSet::FlowerPart: return static_cast<int>(kFlowerPartMenuItems.size()) - 1;  // not Retour
    case AnswerSet::Term: return kTermCount;
    case AnswerSet::Plant: return static_cast<int>(kConstitutionsMenuItems.size()) - 1;
    case AnswerSet::Corolla: return static_cast<int>(kCorollaNames.size());
    case AnswerSet::Inflorescence: return static_cast<int>(kInflorescenceNames.size());
  }
  return 0;
}

std::string_view AnswerName(AnswerSet set, int k) {
  if (k < 1 || k > AnswerCount(set)) throw pc::RuntimeError(pc::kIllegalFunctionCall, "no such answer");
  const auto i = static_cast<std::size_t>(k - 1);
  switch (set) {
    case AnswerSet::FlowerPart: return Trimmed(kFlowerPartMenuItems[i]);
    case AnswerSet::Term: return Trimmed(Term(k));
    case AnswerSet::Plant: return Trimmed(kConstitutionsMenuItems[i]);
    case AnswerSet::Corolla: return kCorollaNames[i];
    case AnswerSet::Inflorescence: return kInflorescenceNames[i];
  }
  return {};
}

std::string PlainWords(std::string_view cp437) {
  std::string words;
  bool inWord = false;
  for (const char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    char letter = 0;
    if (c >= 'A' && c <= 'Z') letter = static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) letter = static_cast<char>(c);
    else letter = plainLetter(c);
    if (letter) {
      words += letter;
      inWord = true;
    } else if (inWord) {
      words += ' ';
      inWord = false;
    }
  }
  if (inWord) words += ' ';
  return words;
}

std::string AnswerKey(std::string_view cp437) {
  std::string key = PlainWords(cp437);
  std::erase(key, ' ');
  return key;
}

bool TextNames(std::string_view cp437, std::string_view answerName) {
  const std::string key = AnswerKey(answerName);
  if (key.empty()) return false;
  std::string words(1, ' ');
  words += PlainWords(cp437);
  std::string word(1, ' ');
  word += key;
  return words.find(word) != std::string::npos;
}

std::string_view Trimmed(std::string_view cp437) {
  const auto first = cp437.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = cp437.find_last_not_of(' ');
  return cp437.substr(first, last - first + 1);
}

}  // namespace petalys
