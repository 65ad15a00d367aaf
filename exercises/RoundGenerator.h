// The questions of an exercise round, drawn from a seeded generator: the same seed always gives
// the same round, on every platform. A round has ten questions in a mixed order: three on the
// flower cut open (which part the arrow shows), four definitions of the glossary, and one each
// on a plant, a corolla and an inflorescence. No right answer comes twice in a round.
#pragma once

#include <cstdint>
#include <vector>

#include "exercises/Answers.h"
#include "exercises/DefinitionFacts.h"

namespace petalys {

// SplitMix64: small, fast and the same everywhere (std::uniform_int_distribution is not).
class RoundRandom {
 public:
  explicit RoundRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // A number from 0 to n - 1.
  int below(int n);

 private:
  std::uint64_t state_;
};

enum class QuestionKind { FlowerPart, Definition, Picture };

struct Question {
  QuestionKind kind;
  AnswerSet set;             // where the subject and the answers come from
  int subject;               // the right answer in that set (the part, the term, the picture)
  std::vector<int> answers;  // the answers offered, in the order shown
  int right;                 // index of the subject in answers
};

inline constexpr int kRoundLength = 10;

std::vector<Question> MakeRound(std::uint64_t seed, const TermFacts& facts);

}  // namespace petalys
