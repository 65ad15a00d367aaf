// The exercise rounds: the seeded generator, the answers it offers and what it reads from the
// glossary's cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "exercises/Answers.h"
#include "exercises/DefinitionFacts.h"
#include "exercises/RoundGenerator.h"
#include "pc/Cp437.h"

namespace {

using namespace petalys;

// The generator's numbers are the same on every platform: SplitMix64's published sequence.
TEST(RoundRandom, GivesSplitMix64sSequence) {
  RoundRandom random(1234567);
  EXPECT_EQ(random.next(), 6457827717110365317ull);
  EXPECT_EQ(random.next(), 3203168211198807973ull);
  EXPECT_EQ(random.next(), 9817491932198370423ull);
  RoundRandom dice(42);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int n = dice.below(6);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 6);
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(Answers, KeysAndNamesTable) {
  struct Case {
    std::string_view text, name;
    bool names;
  };
  const Case cases[] = {
      {"Les étamines"_cp437, "Etamine"_cp437, true},
      {"partie de l'étamine"_cp437, "Etamine"_cp437, true},
      {"en capitules serrés"_cp437, "Capitule"_cp437, true},
      {"Synonyme: HERMAPHRODITE"_cp437, "Hermaphrodite"_cp437, true},
      {"des pépins"_cp437, "Epi"_cp437, false},     // a word must begin with the name
      {"le pistil"_cp437, "Pistilée"_cp437, false},  // nor is a shorter word enough
      {""_cp437, "Epi"_cp437, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TextNames(c.text, c.name), c.names) << pc::toUtf8(c.text);
  // The flower's part and the glossary's term are the same answer.
  EXPECT_EQ(AnswerKey(AnswerName(AnswerSet::FlowerPart, 1)), AnswerKey(AnswerName(AnswerSet::Term, 27)));
  EXPECT_EQ(AnswerKey("Dioïque  "_cp437), "dioique");
  EXPECT_EQ(pc::toUtf8(AnswerName(AnswerSet::Plant, 3)), "Cerisier");
  EXPECT_EQ(pc::toUtf8(AnswerName(AnswerSet::FlowerPart, 6)), "Pedoncule");
  EXPECT_EQ(AnswerCount(AnswerSet::FlowerPart), 6);
  EXPECT_EQ(AnswerCount(AnswerSet::Plant), 4);
}

TEST(DefinitionFacts, TheCorrectedEditionAsksTheCorrectedCards) {
  // Fécondation (term 16): the original card ends on the pollen grain landing on the stigma,
  // which is pollination; the corrected card says so.
  const std::string original = pc::toUtf8(DefinitionText(16));
  const std::string corrected = pc::toUtf8(DefinitionText(16, Edition::Corrigee));
  EXPECT_NE(original.find("se  posant  sur le stigmate"), std::string::npos) << original;
  EXPECT_NE(corrected.find("pollinisation"), std::string::npos) << corrected;
  EXPECT_EQ(corrected.find("se posant"), std::string::npos) << corrected;
  // What is asked follows the cards read: every term askable in one edition has its facts there.
  const TermFacts facts = StudyDefinitions(Edition::Corrigee);
  int askable = 0;
  for (int k = 1; k <= kTermCount; ++k) askable += facts.askable[k] ? 1 : 0;
  EXPECT_GE(askable, 30);
}

TEST(DefinitionFacts, WhatTheCardsSayDecidesWhatIsAskedAndBesideWhat) {
  // The definition without its heading, a word cut at a line's end made whole.
  const std::string bilabiee = pc::toUtf8(DefinitionText(4));
  EXPECT_EQ(bilabiee.find("BILABIEE"), std::string::npos);
  EXPECT_NE(bilabiee.find("calices lorsqu'ils sont divisés en deux lèvres."), std::string::npos) << bilabiee;
  EXPECT_EQ(DefinitionLines(26).size(), 1u);

  const TermFacts facts = StudyDefinitions();
  // Only Pistilée gives its own word away ("Sont dites - pistilées - ...").
  for (int k = 1; k <= kTermCount; ++k) EXPECT_EQ(facts.askable[k], k != 29) << k;
  struct Pair {
    int term, other;
    bool ruledOut;
  };
  const Pair pairs[] = {
      {5, 19, true},   // Bisexuée: its card names Hermaphrodite as its synonym
      {19, 5, true},   // and the other way round, though that card does not say so
      {40, 36, true},  // Unisexuée: a staminate flower is one
      {11, 20, true},  // Corymbe: "Inflorescence où ..."
      {15, 17, true},  // Etamine: "Le filet et l'anthère ..."
      {15, 3, true},
      {23, 24, true},  // Ovaire: "(contenant les ovules)"
      {24, 23, true},  // Ovule: "contenu dans l'ovaire"
      {27, 10, true},  // Petale: "division de la corolle"
      {6, 34, true},   // Calice: "l'ensemble des sépales"
      {34, 6, true},   // Sépale: "Pièces du calice"
      {10, 27, true},  // Corolle: "l'ensemble des pétales"
      {12, 21, false}, {13, 1, false}, {22, 14, false},
  };
  for (const Pair& p : pairs) EXPECT_EQ(facts.ruledOut[p.term].test(p.other), p.ruledOut) << p.term << " " << p.other;
  // Every family is large enough for three wrong answers beside any of its terms.
  std::map<int, int> families;
  for (int k = 1; k <= kTermCount; ++k) ++families[TermFamily(k)];
  EXPECT_EQ(families.size(), 4u);
  for (const auto& [family, members] : families) EXPECT_GE(members, 5) << family;
}

TEST(RoundGenerator, SameSeedSameRoundAndEveryRoundKeepsTheRules) {
  const TermFacts facts = StudyDefinitions();
  const auto describe = [](const std::vector<Question>& round) {
    std::string out;
    for (const Question& q : round) {
      out += std::to_string(static_cast<int>(q.set)) + ":" + std::to_string(q.subject) + "[";
      for (int a : q.answers) out += std::to_string(a) + " ";
      out += "] ";
    }
    return out;
  };
  std::set<std::string> rounds;
  std::map<std::pair<AnswerSet, int>, int> subjects;
  std::set<std::string> firstSets;
  const int seeds = 300;
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    const std::vector<Question> round = MakeRound(seed, facts);
    ASSERT_EQ(describe(MakeRound(seed, facts)), describe(round)) << seed;
    rounds.insert(describe(round));
    ASSERT_EQ(round.size(), 10u);
    std::map<AnswerSet, int> perSet;
    std::set<std::string> rightAnswers;
    for (const Question& q : round) {
      ++perSet[q.set];
      ++subjects[{q.set, q.subject}];
      ASSERT_GE(q.right, 0);
      ASSERT_LT(q.right, static_cast<int>(q.answers.size()));
      EXPECT_EQ(q.answers[static_cast<std::size_t>(q.right)], q.subject);
      EXPECT_TRUE(rightAnswers.insert(AnswerKey(AnswerName(q.set, q.subject))).second)
          << "right answer twice in round " << seed;
      std::set<int> offered(q.answers.begin(), q.answers.end());
      EXPECT_EQ(offered.size(), q.answers.size()) << seed;
      switch (q.set) {
        case AnswerSet::FlowerPart: EXPECT_EQ(q.kind, QuestionKind::FlowerPart); EXPECT_EQ(q.answers.size(), 6u); break;
        case AnswerSet::Term:
          EXPECT_EQ(q.kind, QuestionKind::Definition);
          EXPECT_TRUE(facts.askable[q.subject]);
          ASSERT_EQ(q.answers.size(), 4u);
          for (int a : q.answers) {
            EXPECT_EQ(TermFamily(a), TermFamily(q.subject));
            EXPECT_FALSE(facts.ruledOut[q.subject].test(a)) << q.subject << " beside " << a;
          }
          break;
        default: EXPECT_EQ(q.kind, QuestionKind::Picture); EXPECT_EQ(q.answers.size(), 4u); break;
      }
    }
    EXPECT_EQ(perSet[AnswerSet::FlowerPart], 3);
    EXPECT_EQ(perSet[AnswerSet::Term], 4);
    EXPECT_EQ(perSet[AnswerSet::Plant], 1);
    EXPECT_EQ(perSet[AnswerSet::Corolla], 1);
    EXPECT_EQ(perSet[AnswerSet::Inflorescence], 1);
    firstSets.insert(std::to_string(static_cast<int>(round[0].set)));
  }
  // Seeds give different rounds, in a mixed order, and over many rounds every subject comes up
  // but the simple corolla, which no picture shows.
  EXPECT_GT(rounds.size(), seeds * 99u / 100);
  EXPECT_EQ(firstSets.size(), 5u);
  for (AnswerSet set : {AnswerSet::FlowerPart, AnswerSet::Plant, AnswerSet::Inflorescence}) {
    for (int k = 1; k <= AnswerCount(set); ++k) EXPECT_GT(subjects[std::make_pair(set, k)], 0) << static_cast<int>(set) << " " << k;
  }
  EXPECT_EQ(subjects[std::make_pair(AnswerSet::Corolla, 4)], 0);
  for (int k = 1; k <= 3; ++k) EXPECT_GT(subjects[std::make_pair(AnswerSet::Corolla, k)], 0);
  for (int k = 1; k <= kTermCount; ++k) EXPECT_EQ(subjects[std::make_pair(AnswerSet::Term, k)] > 0, k != 29) << k;
}

// A definition that no card leaves askable cannot be asked: the generator says so instead of
// reading past its list.
TEST(RoundGenerator, NothingToAskIsARunTimeError) {
  TermFacts none;
  EXPECT_THROW(MakeRound(7, none), std::exception);
}

}  // namespace
