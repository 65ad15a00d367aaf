/*
 * Builds a round from one seed. A single generator shuffles the plan, then for each question picks
 * the subject and shuffles the answers, so each draw depends on the ones before it: adding,
 * removing or reordering a draw changes the rounds that existing seeds give. A set of answer keys,
 * shared by the whole round, keeps a right answer from coming back.
 */
#include "exercises/RoundGenerator.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "pc/RuntimeError.h"

namespace petalys {
namespace {

template <typename T>
void shuffle(std::vector<T>& items, RoundRandom& random) {
  // Goes down from the last item, swapping each with one at or below its own place. Ten items take
  // nine draws; an empty list or a single item takes none.
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(random.below(i + 1))]);
  }
}

std::vector<int> allOf(AnswerSet set) {
  std::vector<int> all;
  for (int k = 1; k <= AnswerCount(set); ++k) all.push_back(k);
  return all;
}

// Picks a subject of `candidates` whose answer is not yet one of the round's; the round never
// runs out (each kind has more subjects than the round asks).
int pickSubject(const std::vector<int>& candidates, AnswerSet set, std::set<std::string>& used,
                RoundRandom& random) {
  std::vector<int> open;
  for (int k : candidates) {
    // Compared by the key of the name, not by number, since one set of keys serves all the answer
    // sets, whose numbers overlap.
    if (!used.count(AnswerKey(AnswerName(set, k)))) open.push_back(k);
  }
  if (open.empty()) throw pc::RuntimeError(pc::kIllegalFunctionCall, "no question left to ask");
  const int subject = open[static_cast<std::size_t>(random.below(static_cast<int>(open.size())))];
  used.insert(AnswerKey(AnswerName(set, subject)));
  return subject;
}

Question ask(QuestionKind kind, AnswerSet set, int subject, std::vector<int> answers, RoundRandom& random) {
  shuffle(answers, random);
  // The subject must be among the answers; otherwise the index would point one past the last of
  // them.
  const auto at = std::find(answers.begin(), answers.end(), subject);
  return {kind, set, subject, answers, static_cast<int>(at - answers.begin())};
}

// The wrong answers beside a definition: three terms of its family that it does not rule out.
std::vector<int> definitionAnswers(int term, const TermFacts& facts, RoundRandom& random) {
  std::vector<int> wrong;
  for (int j = 1; j <= kTermCount; ++j) {
    if (j != term && TermFamily(j) == TermFamily(term) && !facts.ruledOut[static_cast<std::size_t>(term)].test(static_cast<std::size_t>(j))) {
      wrong.push_back(j);
    }
  }
  shuffle(wrong, random);
  // The first three of the shuffled list are a random choice. The family must offer at least
  // three, as resize would fill a shorter list with zeros, and terms count from 1.
  wrong.resize(3);
  wrong.push_back(term);
  return wrong;
}

}  // namespace

std::uint64_t RoundRandom::next() {
  // Unsigned arithmetic wraps, so the state may overflow freely; the mixing below works on a copy
  // and leaves the state alone.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// With one choice or none it returns 0 without drawing, so the generator does not advance.
int RoundRandom::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

std::vector<Question> MakeRound(std::uint64_t seed, const TermFacts& facts) {
  RoundRandom random(seed);
  // Which set each question asks from, in a mixed order.
  std::vector<AnswerSet> plan = {AnswerSet::FlowerPart, AnswerSet::FlowerPart, AnswerSet::FlowerPart,
                                 AnswerSet::Term,       AnswerSet::Term,       AnswerSet::Term,
                                 AnswerSet::Term,       AnswerSet::Plant,      AnswerSet::Corolla,
                                 AnswerSet::Inflorescence};
  shuffle(plan, random);
  std::vector<int> askableTerms;
  for (int k = 1; k <= kTermCount; ++k) {
    if (facts.askable[static_cast<std::size_t>(k)]) askableTerms.push_back(k);
  }
  // The simple corolla is only ever a wrong answer: no picture shows one.
  const std::vector<int> pictures[] = {allOf(AnswerSet::Plant), {1, 2, 3}, allOf(AnswerSet::Inflorescence)};

  std::set<std::string> used;
  std::vector<Question> round;
  for (const AnswerSet set : plan) {
    switch (set) {
      case AnswerSet::FlowerPart: {
        const int part = pickSubject(allOf(set), set, used, random);
        round.push_back(ask(QuestionKind::FlowerPart, set, part, allOf(set), random));
        break;
      }
      case AnswerSet::Term: {
        const int term = pickSubject(askableTerms, set, used, random);
        round.push_back(ask(QuestionKind::Definition, set, term, definitionAnswers(term, facts, random), random));
        break;
      }
      case AnswerSet::Plant:
      case AnswerSet::Corolla:
      case AnswerSet::Inflorescence: {
        // Relies on Plant, Corolla and Inflorescence following one another in AnswerSet in the
        // order of the table above.
        const auto& candidates = pictures[static_cast<int>(set) - static_cast<int>(AnswerSet::Plant)];
        const int subject = pickSubject(candidates, set, used, random);
        round.push_back(ask(QuestionKind::Picture, set, subject, allOf(set), random));
        break;
      }
    }
  }
  return round;
}

}  // namespace petalys
