// The score of an exercise round: the right answers, the questions asked, and which were missed.
#pragma once

#include <string>
#include <vector>

namespace petalys {

struct RoundScore {
  int right = 0;
  int asked = 0;
  std::vector<int> missed;  // indexes of the questions answered wrong, in order

  void answer(int question, bool correct);
  // "Résultat : 7 / 10" (code page 437).
  std::string text() const;
};

}  // namespace petalys
