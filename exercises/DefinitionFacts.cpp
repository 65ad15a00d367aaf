#include "exercises/DefinitionFacts.h"

#include <cstddef>
#include <utility>

#include "exercises/Answers.h"
#include "pc/RuntimeError.h"

namespace petalys {
namespace {

// Families of the 40 terms, in the order of the glossary's list.
constexpr std::array<int, kTermCount> kTermFamilies = {
    4, 4, 1, 2, 3, 1, 2, 1, 2, 1,  // Akene .. Corolle
    2, 3, 4, 2, 1, 4, 1, 2, 3, 2,  // Corymbe .. Inflorescence
    3, 2, 1, 1, 2, 1, 1, 1, 3, 1,  // Monoïque .. Pollen
    3, 2, 1, 1, 2, 3, 1, 4, 1, 3,  // Polygame .. Unisexuée
};

// Terms that answer each other's definitions too: the same meaning, or a kind of the other.
constexpr std::array<std::pair<int, int>, 3> kOverlappingTerms = {{
    {5, 19},   // Bisexuée, Hermaphrodite
    {40, 36},  // Unisexuée, Staminée
    {40, 29},  // Unisexuée, Pistilée
}};

constexpr std::size_t kWrongAnswersNeeded = 3;

}  // namespace

std::span<const CardItem> DefinitionLines(int k, Edition edition) {
  return CardItems(edition, k).subspan(1);
}

std::string DefinitionText(int k, Edition edition) {
  std::string text;
  for (const CardItem& line : DefinitionLines(k, edition)) {
    const std::string_view words = Trimmed(line.text);
    if (!text.empty() && text.back() == '-') text.pop_back();
    else if (!text.empty()) text += ' ';
    text += words;
  }
  return text;
}

int TermFamily(int k) {
  if (k < 1 || k > kTermCount) throw pc::RuntimeError(pc::kIllegalFunctionCall, "no such term");
  return kTermFamilies[static_cast<std::size_t>(k - 1)];
}

TermFacts StudyDefinitions(Edition edition) {
  TermFacts facts;
  for (const auto& [a, b] : kOverlappingTerms) {
    facts.ruledOut[static_cast<std::size_t>(a)].set(static_cast<std::size_t>(b));
    facts.ruledOut[static_cast<std::size_t>(b)].set(static_cast<std::size_t>(a));
  }
  for (int k = 1; k <= kTermCount; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    const std::string text = DefinitionText(k, edition);
    std::size_t wrongAnswers = 0;
    for (int j = 1; j <= kTermCount; ++j) {
      const auto ji = static_cast<std::size_t>(j);
      if (j != k && TextNames(text, AnswerName(AnswerSet::Term, j))) facts.ruledOut[ki].set(ji);
      if (j != k && TermFamily(j) == TermFamily(k) && !facts.ruledOut[ki].test(ji)) ++wrongAnswers;
    }
    facts.askable[ki] = !TextNames(text, AnswerName(AnswerSet::Term, k)) && wrongAnswers >= kWrongAnswersNeeded;
  }
  return facts;
}

}  // namespace petalys
