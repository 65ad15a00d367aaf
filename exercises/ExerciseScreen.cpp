#include "exercises/ExerciseScreen.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "exercises/QuestionPanel.h"
#include "exercises/RoundScore.h"
#include "toolkit/BarMenu.h"
#include "toolkit/PrintXor.h"
#include "toolkit/KeyWaits.h"
#include "toolkit/ScrollWipe.h"
#include "toolkit/ShadowBox.h"

namespace petalys {
namespace {

constexpr std::string_view kTitle = " EXERCICES "_cp437;
constexpr std::string_view kAskFlowerPart = "Quelle partie montre la flèche ?"_cp437;
constexpr std::string_view kAskDefinition = "Quel mot correspond à cette définition ?"_cp437;
constexpr std::string_view kAskPlant = "Quelle est cette plante ?"_cp437;
constexpr std::string_view kAskCorolla = "Quel type de corolle ?"_cp437;
constexpr std::string_view kAskInflorescence = "Quel type d'inflorescence ?"_cp437;
constexpr std::string_view kRightAnswer = "Exact !"_cp437;
constexpr std::string_view kWrongAnswer = "Non : c'était "_cp437;
constexpr std::string_view kGoOn = "Une touche pour continuer."_cp437;
// The bottom bar, in the place and the manner of the lesson's status line.
constexpr std::string_view kBarText =
    "  [ENT]  Pour répondre                           [ECH]  Pour quitter"_cp437;
static_assert(kBarText.size() == 68);

// The box of the question and its answers, right of the panel.
constexpr int kBoxTop = 1, kBoxLeft = 43, kBoxWidth = 34, kBoxHeight = 17;
constexpr int kTextColumn = 45;
constexpr int kTextWidth = 33;
constexpr int kNumberRow = 3, kQuestionRow = 5, kFeedbackRow = 17, kGoOnRow = 19;
// The answers' menu: entry k on row 9 + k, from column 53, in a block one cell wider each side.
// It starts below the panel's first lines, so that a definition is read aloud before it.
constexpr int kAnswerRowOffset = 9, kAnswerColumn = 53;
constexpr int kAnswerWidth = 14;

// The score's box.
constexpr int kScoreTop = 2, kScoreLeft = 6, kScoreWidth = 66, kScoreHeight = 17;
constexpr int kScoreResultRow = 4, kScoreMissedRow = 6, kScoreListRow = 8, kScoreHintRow = 19;
constexpr std::string_view kAllRight = "Aucune erreur : bravo !"_cp437;
constexpr std::string_view kMissedHeading = "A revoir :"_cp437;
constexpr std::string_view kScoreHint = "Une touche : une autre série       [ECH] : quitter"_cp437;

// The key that goes on after an answer or the score, as its last character.
std::uint8_t NextKey(Program& p) {
  for (;;) {
    if (const auto key = p.pc.inkey()) return key->lastChar();
  }
}

void ExerciseBar(Program& p) {
  p.pc.fillBox(1, 175, 639, 183, 1);
  PrintXor(p, kBarText, 23, 1);
}

// A box like the lesson's, its title over the top edge.
void TitledBox(Program& p, int top, int left, int width, int height) {
  ShadowBox(p, top, left, width, height);
  p.pc.printAt(top, left + (width + 2 - static_cast<int>(kTitle.size())) / 2, kTitle);
}

// Prints a text from (row, column) in lines of at most `width`, cut between words.
void PrintWrapped(Program& p, std::string_view text, int row, int column, std::size_t width) {
  while (!text.empty()) {
    std::size_t cut = text.size();
    if (cut > width) {
      cut = text.rfind(' ', width);
      if (cut == std::string_view::npos || cut == 0) cut = width;
    }
    p.pc.printAt(row++, column, text.substr(0, cut));
    text = text.substr(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

// The low tone of a wrong answer, and the short rising pair of a right one.
void SoundAnswer(Program& p, bool right) {
  if (right) {
    p.pc.sound(784, 1.5);
    p.pc.sound(1047, 2.5);
  } else {
    p.pc.sound(196, 6);
  }
}

enum class Outcome { Right, Wrong, Left };

// Shows question `number` (1 to 10) and takes its answer; Left when Esc was pressed.
Outcome Ask(Program& p, const Question& q, int number) {
  p.pc.cls();
  DrawQuestionPanel(p, q);
  TitledBox(p, kBoxTop, kBoxLeft, kBoxWidth, kBoxHeight);
  std::string numbered = "Question ";
  numbered += std::to_string(number);
  numbered += " / ";
  numbered += std::to_string(kRoundLength);
  p.pc.printAt(kNumberRow, kTextColumn, numbered);
  PrintWrapped(p, QuestionText(q), kQuestionRow, kTextColumn, kTextWidth);
  ExerciseBar(p);

  std::vector<std::string> entries;
  for (const int answer : q.answers) {
    std::string entry(1, ' ');
    entry += AnswerName(q.set, answer);
    entries.push_back(Padded(entry, kAnswerWidth));
  }
  std::vector<std::string_view> views(entries.begin(), entries.end());
  const int count = static_cast<int>(views.size());
  // The glossary's list buffer keeps the menu block: the glossary cannot open meanwhile, and the
  // lesson's own menu buffer belongs to the screen the exercises interrupted.
  const int firstRow = 1 + kAnswerRowOffset;
  const BarMenuLayout menu = {8 * (kAnswerColumn - 1) - 7, 8 * (firstRow - 1) - 4,
                              8 * (kAnswerColumn - 1 + kAnswerWidth) + 7, 8 * (firstRow - 1 + count) + 3,
                              Buffer::List, 1, kAnswerRowOffset, kAnswerColumn, views};
  PrintMenuEntries(p, menu);
  SaveMenuBlock(p, menu);
  Selection selection = menu.opening();
  PrintMenuEntry(p, menu, selection.position);
  for (;;) {
    const std::uint8_t key = ReadMenuKey(p);
    if (key == kKeyEsc) return Outcome::Left;
    if (key == kKeyEnter) break;
    RemoveHighlight(p, menu);
    MoveSelection(selection.position, selection.first, selection.count, key);
    PrintMenuEntry(p, menu, selection.position);
  }
  const bool right = selection.entry() - 1 == q.right;
  if (right) {
    p.pc.printAt(kFeedbackRow, kTextColumn, kRightAnswer);
  } else {
    // The highlight goes to the right answer.
    RemoveHighlight(p, menu);
    PrintMenuEntry(p, menu, menu.first + q.right);
    const std::string_view name = AnswerName(q.set, q.subject);
    std::string wrong(kWrongAnswer);
    wrong += name;
    wrong += '.';
    PrintWrapped(p, wrong, kFeedbackRow, kTextColumn, kTextWidth);
  }
  SoundAnswer(p, right);
  p.pc.printAt(kGoOnRow, kTextColumn, kGoOn);
  const std::uint8_t next = NextKey(p);
  FlushKeys(p);
  if (next == kKeyEsc) return Outcome::Left;
  return right ? Outcome::Right : Outcome::Wrong;
}

// The score, with the questions missed and their right answers; false when Esc was pressed.
bool ShowScore(Program& p, const std::vector<Question>& round, const RoundScore& score) {
  p.pc.cls();
  TitledBox(p, kScoreTop, kScoreLeft, kScoreWidth, kScoreHeight);
  const std::string result = score.text();
  p.pc.printAt(kScoreResultRow, kScoreLeft + (kScoreWidth + 2 - static_cast<int>(result.size())) / 2, result);
  if (score.missed.empty()) {
    p.pc.printAt(kScoreMissedRow, kScoreLeft + 3, kAllRight);
  } else {
    p.pc.printAt(kScoreMissedRow, kScoreLeft + 3, kMissedHeading);
    int row = kScoreListRow;
    for (const int i : score.missed) {
      const Question& q = round[static_cast<std::size_t>(i)];
      std::string line = i + 1 < 10 ? " " : "";
      line += std::to_string(i + 1);
      line += ". ";
      line += Padded(QuestionText(q), 42);
      line += AnswerName(q.set, q.subject);
      p.pc.printAt(row, kScoreLeft + 3, line);
      ++row;
    }
  }
  p.pc.printAt(kScoreHintRow, kScoreLeft + 3, kScoreHint);
  const std::uint8_t next = NextKey(p);
  FlushKeys(p);
  return next != kKeyEsc;
}

}  // namespace

std::string_view QuestionText(const Question& q) {
  switch (q.set) {
    case AnswerSet::FlowerPart: return kAskFlowerPart;
    case AnswerSet::Term: return kAskDefinition;
    case AnswerSet::Plant: return kAskPlant;
    case AnswerSet::Corolla: return kAskCorolla;
    case AnswerSet::Inflorescence: return kAskInflorescence;
  }
  return {};
}

std::uint64_t ExerciseSeed(Program& p) {
  // The time of day in hundredths, with the date, so that the same hour of another day differs.
  std::uint64_t seed = static_cast<std::uint64_t>(std::llround(p.pc.timer() * 100));
  for (const char c : p.pc.dateString()) seed = seed * 31 + static_cast<unsigned char>(c);
  return seed;
}

void ExerciseScreen(Program& p) {
  p.pc.screenGraphics();
  ScrollWipe(p);
  const TermFacts facts = StudyDefinitions(p.edition);
  RoundRandom seeds(ExerciseSeed(p));
  for (std::uint64_t seed = seeds.next();; seed = seeds.next()) {
    p.roundSeeds.push_back(seed);
    const std::vector<Question> round = MakeRound(seed, facts);
    RoundScore score;
    for (std::size_t i = 0; i < round.size(); ++i) {
      const Outcome outcome = Ask(p, round[i], static_cast<int>(i) + 1);
      if (outcome == Outcome::Left) return;
      score.answer(static_cast<int>(i), outcome == Outcome::Right);
    }
    FinishedRound(p, score.right, score.asked);
    if (!ShowScore(p, round, score)) return;
  }
}

}  // namespace petalys
