/*
 * Tallies a round: each answer raises asked, then either raises right or adds its index to missed.
 */
#include "exercises/RoundScore.h"

#include "pc/Cp437.h"

namespace petalys {

void RoundScore::answer(int question, bool correct) {
  ++asked;
  if (correct) ++right;
  else missed.push_back(question);
}

std::string RoundScore::text() const {
  constexpr auto kResult = "Résultat : "_cp437;
  std::string text(kResult);
  text += std::to_string(right);
  text += " / ";
  text += std::to_string(asked);
  return text;
}

}  // namespace petalys
