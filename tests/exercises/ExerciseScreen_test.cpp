// The exercises of F3, end to end in headless sessions: rounds answered right and wrong, Esc from
// any point, the other function keys during them, the round a clock gives, the constitution
// screen's pictures, a missing picture, and the screen as it is read aloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "exercises/ExerciseScreen.h"
#include "exercises/QuestionPanel.h"
#include "exercises/RoundGenerator.h"
#include "pc/ScreenReader.h"
#include "reading/SpokenText.h"
#include "tests/lessons/FleursTestSupport.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
using petalys::Question;
using petalys::QuestionKind;

const std::string kToExercises = kToMainMenu + " F3";
constexpr int kFirstAnswerRow = 10, kAnswerColumn = 53, kFeedbackRow = 17;

// The keys that answer with entry `entry` (from 0) of the question just shown.
std::string answerWith(int entry) { return joinKeys({fleurs_test::repeat("Down", entry), "Enter"}); }
int wrongEntry(const Question& q) { return (q.right + 1) % static_cast<int>(q.answers.size()); }

// The keys through the first `count` questions of a round, each answered right or wrong, and
// the key that goes on after each.
std::string throughRound(const std::vector<Question>& round, std::size_t count, bool right) {
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) {
    keys = joinKeys({keys, answerWith(right ? round[i].right : wrongEntry(round[i])), "Space"});
  }
  return keys;
}

std::string utf8(std::string_view cp437) { return pc::toUtf8(cp437); }
// How many cells a UTF-8 text takes.
int cellCount(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct Exercises : ::testing::Test {
  void SetUp() override { writeFixturePictures(data.path); }
  // The first round of the exercises opened by the last key of `keys`.
  std::vector<Question> roundOpenedBy(const std::string& keys, pc::CalendarTime clock = kMorning,
                                      std::uint64_t* seed = nullptr) {
    Lesson s(keys, data.path, clock);
    s.run();
    EXPECT_FALSE(s.program.roundSeeds.empty()) << keys;
    if (s.program.roundSeeds.empty()) return {};
    if (seed) *seed = s.program.roundSeeds.front();
    return petalys::MakeRound(s.program.roundSeeds.front(), petalys::StudyDefinitions());
  }
  TempDir data;
};

TEST_F(Exercises, EveryAnswerRightScoresTenEveryAnswerWrongNoneAndEachKindIsAsked) {
  const std::vector<Question> round = roundOpenedBy(kToExercises);
  ASSERT_EQ(round.size(), 10u);
  std::set<QuestionKind> kindsShown;
  for (std::size_t i = 0; i < round.size(); ++i) {
    const Question& q = round[i];
    // The question as it shows, with its answers in a menu, the first highlighted.
    const std::string toQuestion = joinKeys({kToExercises, throughRound(round, i, true)});
    const Shot shown = session(toQuestion, data.path);
    EXPECT_EQ(shown.cells(3, 45, 16), "Question " + std::to_string(i + 1) + " / 10" + (i < 9 ? " " : ""));
    // The question on one line, or two cut between words.
    const std::string second = trimmedRight(shown.cells(6, 45, 33));
    EXPECT_EQ(trimmedRight(shown.cells(5, 45, 33)) + (second.empty() ? "" : " " + second),
              utf8(petalys::QuestionText(q))) << i;
    for (std::size_t a = 0; a < q.answers.size(); ++a) {
      std::string entry(1, ' ');
      entry += petalys::AnswerName(q.set, q.answers[a]);
      entry.resize(14, ' ');
      EXPECT_EQ(shown.cells(kFirstAnswerRow + static_cast<int>(a), kAnswerColumn, 14), utf8(entry)) << i << " " << a;
    }
    EXPECT_EQ(highlightedEntry(shown, kFirstAnswerRow, static_cast<int>(q.answers.size()), kAnswerColumn), 1) << i;
    if (q.kind == QuestionKind::Definition) {
      // The definition's first line, on the white card of the panel (black on white).
      const auto lines = petalys::DefinitionLines(q.subject);
      const std::string first = utf8(petalys::Trimmed(lines[0].text));
      EXPECT_EQ(shown.cells(lines[0].row + petalys::kCardRowShift, lines[0].column + petalys::kCardColumnShift, cellCount(first)), first);
    }
    kindsShown.insert(q.kind);

    // Answered right: "Exact !", the rising pair; wrong: the right answer named and highlighted,
    // the low tone.
    const Shot right = session(joinKeys({toQuestion, answerWith(q.right)}), data.path);
    EXPECT_EQ(right.cells(kFeedbackRow, 45, 7), "Exact !") << i;
    EXPECT_EQ(highlightedEntry(right, kFirstAnswerRow, static_cast<int>(q.answers.size()), kAnswerColumn), q.right + 1);
    ASSERT_GE(right.tones.size(), 2u);
    EXPECT_EQ(right.tones[right.tones.size() - 2].frequencyHz, 784);
    EXPECT_EQ(right.tones.back().frequencyHz, 1047);
    const Shot wrong = session(joinKeys({toQuestion, answerWith(wrongEntry(q))}), data.path);
    const std::string said = "Non : c'était " + utf8(petalys::AnswerName(q.set, q.subject)) + ".";
    EXPECT_EQ(wrong.cells(kFeedbackRow, 45, cellCount(said)), said) << i;
    EXPECT_EQ(highlightedEntry(wrong, kFirstAnswerRow, static_cast<int>(q.answers.size()), kAnswerColumn), q.right + 1);
    EXPECT_EQ(wrong.tones.back().frequencyHz, 196);
    EXPECT_LT(wrong.tones.back().frequencyHz, 400);
  }
  EXPECT_EQ(kindsShown.size(), 3u);

  for (const bool allRight : {true, false}) {
    Lesson s(joinKeys({kToExercises, throughRound(round, 10, allRight)}), data.path);
    s.run();
    const Shot score = shotOf(s);
    ASSERT_EQ(s.program.roundResults.size(), 1u);
    EXPECT_EQ(s.program.roundResults[0].score, allRight ? 10 : 0);
    EXPECT_EQ(s.program.roundResults[0].total, 10);
    EXPECT_NE(score.text[3].find(allRight ? "Résultat : 10 / 10" : "Résultat : 0 / 10"), std::string::npos) << score.text[3];
    if (allRight) {
      EXPECT_NE(score.text[5].find("Aucune erreur"), std::string::npos);
    } else {
      // Every question missed, with its right answer.
      for (std::size_t i = 0; i < round.size(); ++i) {
        const std::string& line = score.text[7 + i];
        EXPECT_NE(line.find(std::to_string(i + 1) + ". " + utf8(petalys::QuestionText(round[i]))), std::string::npos) << line;
        EXPECT_NE(line.find(utf8(petalys::AnswerName(round[i].set, round[i].subject))), std::string::npos) << line;
      }
    }
  }
}

TEST_F(Exercises, EveryKeyOfTheAnswerMenuClicksAndOnlyItsKeysAct) {
  const Shot opened = session(kToExercises, data.path);
  const Shot ignored = session(kToExercises + " A z 3", data.path);
  EXPECT_EQ(firstDifference(opened, ignored), "");
  EXPECT_EQ(ignored.clicks() - opened.clicks(), 3);
  // Down on the last answer comes back to the first, Up on the first goes to the last.
  const auto round = roundOpenedBy(kToExercises);
  const int n = static_cast<int>(round[0].answers.size());
  EXPECT_EQ(highlightedEntry(session(kToExercises + " Up", data.path), kFirstAnswerRow, n, kAnswerColumn), n);
  EXPECT_EQ(firstDifference(session(joinKeys({kToExercises, fleurs_test::repeat("Down", n)}), data.path), opened), "");
}

bool sameDrawingState(const pc::DrawingState& a, const pc::DrawingState& b) {
  return a.turtle.x == b.turtle.x && a.turtle.y == b.turtle.y && a.turtle.turnDegrees == b.turtle.turnDegrees &&
         a.turtle.scale == b.turtle.scale && a.turtle.quarterTurns == b.turtle.quarterTurns && a.turtle.colour == b.turtle.colour && a.viewport.x1 == b.viewport.x1 &&
         a.viewport.y1 == b.viewport.y1 && a.viewport.x2 == b.viewport.x2 && a.viewport.y2 == b.viewport.y2 &&
         a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn && a.pendingWrap == b.pendingWrap;
}

// Esc leaves from the first question, a moved highlight, an answer shown, a later question and
// the score, over the main menu, a lesson page, a card and the constitution screen; the screen
// comes back pixel for pixel and the interrupted screen goes on with its next key as if nothing
// had happened (the calyx card draws its bracket with the drawing state it had).
TEST_F(Exercises, EscFromAnyPointGivesTheInterruptedScreenBackAndItGoesOn) {
  fleurs_test::PictureFolder plates{fleurs_test::Pictures::Plates};
  struct Screen {
    const char* what;
    std::string keys, next;
  };
  const Screen screens[] = {
      {"main menu", kToMainMenu, "Down"},
      {"FORMES page", kToMainMenu + " Down Enter", "Down"},
      {"a plant page", fleurs_test::kToParticular + " Enter", "Down"},
      {"the stamen's card", fleurs_test::kToConstitution + " Down Enter", "Down"},
      {"the constitution screen on Calice", fleurs_test::kToConstitution + " Down Down Down Down", "Enter"},
  };
  for (const Screen& screen : screens) {
    const auto sessionOf = [&](const std::string& keys) { return session(keys, plates.dir.path); };
    const Shot before = sessionOf(screen.keys);
    const Shot goneOn = sessionOf(joinKeys({screen.keys, screen.next}));
    Lesson opening(screen.keys + " F3", plates.dir.path);
    opening.run();
    ASSERT_EQ(opening.program.roundSeeds.size(), 1u) << screen.what;
    const auto round = petalys::MakeRound(opening.program.roundSeeds[0], petalys::StudyDefinitions());
    const std::string points[] = {"", "Down", answerWith(0), joinKeys({answerWith(0), "Space", "Up"}),
                                  throughRound(round, 10, false)};
    for (const std::string& point : points) {
      const std::string keys = joinKeys({screen.keys, "F3", point, "Esc"});
      Lesson s(keys, plates.dir.path);
      // The drawing state (turtle, viewport, cursor) as the exercises found it and left it.
      std::vector<pc::DrawingState> states;
      s.pc.machine.traps().setObserver([&](pc::TrapKey, bool) { states.push_back(s.pc.machine.drawingState()); });
      s.run();
      const Shot after = shotOf(s);
      ASSERT_EQ(states.size(), 2u) << keys;
      EXPECT_TRUE(sameDrawingState(states[0], states[1])) << keys;
      EXPECT_EQ(after.mode, pc::ScreenMode::Graphics) << keys;
      EXPECT_EQ(firstDifference(after, before), "") << screen.what << ": " << keys;
      EXPECT_EQ(firstDifference(sessionOf(joinKeys({keys, screen.next})), goneOn), "") << screen.what << ": " << keys;
    }
  }
}

TEST_F(Exercises, TheOtherFunctionKeysAreDroppedMeanwhileF3IsHeld) {
  const Shot menu = session(kToMainMenu, data.path);
  for (const char* other : {"F1", "F2", "F10"}) {
    // Pressed during the exercises: dropped, so Esc is back on the menu.
    EXPECT_EQ(firstDifference(session(joinKeys({kToExercises, other, "Esc"}), data.path), menu), "") << other;
    // And the exercises' key pressed in their screens is dropped too.
    EXPECT_EQ(firstDifference(session(joinKeys({kToMainMenu, other, "F3", "Esc"}), data.path), menu), "") << other;
  }
  // F3 pressed during the exercises is held: they open once more after Esc.
  Lesson again(kToExercises + " F3 Esc", data.path);
  again.run();
  EXPECT_EQ(again.program.roundSeeds.size(), 2u);
  EXPECT_EQ(shotOf(again).cells(1, 55, 11), " EXERCICES ");
  EXPECT_EQ(firstDifference(session(kToExercises + " F3 Esc Esc", data.path), menu), "");
}

TEST_F(Exercises, TheSameClockGivesTheSameRoundAnotherClockAnother) {
  std::uint64_t seed = 0, sameSeed = 0, laterSeed = 0;
  const auto round = roundOpenedBy(kToExercises, kMorning, &seed);
  roundOpenedBy(kToExercises, kMorning, &sameSeed);
  const pc::CalendarTime later{2026, 3, 14, 10 * 3600 + 20 * 60};
  const auto other = roundOpenedBy(kToExercises, later, &laterSeed);
  EXPECT_EQ(seed, sameSeed);
  EXPECT_NE(seed, laterSeed);
  const auto subjects = [](const std::vector<Question>& r) {
    std::vector<std::pair<int, int>> out;
    for (const Question& q : r) out.emplace_back(static_cast<int>(q.set), q.subject);
    return out;
  };
  EXPECT_NE(subjects(round), subjects(other));
  // The screens follow: the same pixels for the same clock.
  Lesson a(kToExercises, data.path), b(kToExercises, data.path);
  a.run();
  b.run();
  EXPECT_EQ(firstDifference(shotOf(a), shotOf(b)), "");
  // The program's own --clock: the same text for the same time, another for another.
  const auto text = [&](const std::string& clock) {
    const CommandResult r = runPetalys({"--headless", "--data", data.path.string(), "--clock", clock,
                                        "--keys", kToExercises, "--text"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const std::string nine = text("2026-03-14 09:00:00");
  EXPECT_NE(nine.find("EXERCICES"), std::string::npos) << nine;
  EXPECT_EQ(text("2026-03-14 09:00:00"), nine);
  EXPECT_NE(text("2026-03-14 10:20:00"), nine);
  // Another round after the score is another one still; only finished rounds are recorded.
  Lesson twice(joinKeys({kToExercises, throughRound(round, 10, true), "Space", answerWith(0)}), data.path);
  twice.run();
  ASSERT_EQ(twice.program.roundSeeds.size(), 2u);
  EXPECT_NE(twice.program.roundSeeds[0], twice.program.roundSeeds[1]);
  EXPECT_EQ(twice.program.roundResults.size(), 1u);
}

// Pixels that differ between two screens in a rectangle.
int differences(const Shot& a, const Shot& b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += a.pixel(x, y) != b.pixel(x, y);
  }
  return n;
}

// The flower of the questions on its parts is the constitution screen's drawing, whether that
// screen was opened before, never, or failed half-way; each of its files is still read once, and
// the constitution screen opened afterwards is the same as without the exercises. (Their frames
// differ only by the arrows or pointers over them: a few hundred pixels, where a flower put
// elsewhere or a frame drawn otherwise would change thousands.)
TEST_F(Exercises, TheFlowerQuestionsShareTheConstitutionScreensPictures) {
  fleurs_test::PictureFolder plates{fleurs_test::Pictures::Plates};
  const auto sessionOf = [&](const std::string& keys) { return session(keys, plates.dir.path); };
  // The keys to the first flower question of the round that `toF3` opens.
  const auto toFlower = [&](const std::string& toF3) {
    Lesson s(toF3, plates.dir.path);
    s.run();
    const auto round = petalys::MakeRound(s.program.roundSeeds.at(0), petalys::StudyDefinitions());
    const auto first = std::find_if(round.begin(), round.end(),
                                    [](const Question& q) { return q.kind == QuestionKind::FlowerPart; });
    return joinKeys({toF3, throughRound(round, static_cast<std::size_t>(first - round.begin()), true)});
  };
  constexpr int kFrameX2 = 327, kFrameY2 = 167;  // the frame with its shadow
  constexpr int kArrowsAtMost = 600;
  const std::string toConstitution = "Down Down Enter Enter";
  const Shot constitution = sessionOf(joinKeys({kToMainMenu, toConstitution}));

  const std::string fresh = toFlower(kToExercises);
  const Shot freshShot = sessionOf(fresh);
  const Shot composedShot = sessionOf(toFlower(joinKeys({kToMainMenu, toConstitution, "Esc F3"})));
  for (const Shot* shot : {&freshShot, &composedShot}) {
    EXPECT_EQ(shot->timesRead("coupe2.des"), 1);
    EXPECT_EQ(shot->timesRead("calic2.des"), 1);
    EXPECT_EQ(shot->timesRead("pisti2.des"), 1);
    EXPECT_LT(differences(*shot, constitution, 0, 0, kFrameX2, kFrameY2), kArrowsAtMost);
  }
  // The constitution screen after the exercises: as ever, its files not read again.
  const Shot afterExercises = sessionOf(joinKeys({fresh, "Esc", toConstitution}));
  EXPECT_EQ(firstDifference(afterExercises, constitution), "");
  EXPECT_EQ(afterExercises.timesRead("coupe2.des"), 1);

  // The constitution screen failed on its second picture: its flower is read but its drawing
  // not made; the exercises show the flower all the same, in the same place.
  std::filesystem::remove(plates.dir.path / "calic2.des");
  ASSERT_EQ(sessionOf(joinKeys({kToMainMenu, toConstitution})).cells(13, 33, 10), "calic2.des");
  const Shot halfway = sessionOf(toFlower(joinKeys({kToMainMenu, toConstitution, "x F3"})));
  EXPECT_EQ(halfway.mode, pc::ScreenMode::Graphics);
  EXPECT_EQ(halfway.timesRead("coupe2.des"), 1);
  EXPECT_LT(differences(halfway, constitution, 0, 0, kFrameX2, kFrameY2), kArrowsAtMost);
  // A flower put elsewhere would not pass: the measure tells them apart.
  EXPECT_GT(differences(halfway, sessionOf(kToMainMenu), 0, 0, kFrameX2, kFrameY2), 5 * kArrowsAtMost);
}

TEST_F(Exercises, AMissingPictureShowsTheErrorScreenThenTheMenuWithItsKeys) {
  const auto round = roundOpenedBy(kToExercises);
  const auto plant = std::find_if(round.begin(), round.end(), [](const Question& q) { return q.set == petalys::AnswerSet::Plant; });
  ASSERT_NE(plant, round.end());
  const petalys::QuestionPicture picture = petalys::PictureOf(plant->set, plant->subject);
  std::filesystem::remove(data.path / std::string(picture.file.name));
  const std::string toPlant = joinKeys({kToExercises, throughRound(round, static_cast<std::size_t>(plant - round.begin()), true)});
  const Shot error = session(toPlant, data.path);
  ASSERT_EQ(error.mode, pc::ScreenMode::Text);
  EXPECT_EQ(error.cells(13, 33, 10), std::string(picture.file.name));
  const Shot menu = session(kToMainMenu, data.path);
  EXPECT_EQ(firstDifference(session(toPlant + " x", data.path), menu), "");
  // The function keys are armed again: F3 opens the exercises, F1 the contents.
  EXPECT_EQ(session(toPlant + " x F3", data.path).cells(1, 55, 11), " EXERCICES ");
  EXPECT_EQ(session(toPlant + " x F1", data.path).mode, pc::ScreenMode::Text);
}

// Read aloud, a question is its line, a definition, then the answers and the one highlighted;
// an answer its verdict; the score its result and the answers to look at again.
TEST_F(Exercises, TheScreenReadsAsAQuestionThenItsAnswers) {
  const auto round = roundOpenedBy(kToExercises);
  const auto spokenAfter = [&](const std::string& keys) {
    Lesson s(keys, data.path);
    s.run();
    return pc::spokenText(pc::readFrameCells(s.pc.machine.renderFrame()));
  };
  for (std::size_t i = 0; i < round.size(); ++i) {
    const Question& q = round[i];
    const std::string toQuestion = joinKeys({kToExercises, throughRound(round, i, true)});
    const std::string spoken = spokenAfter(toQuestion);
    const auto question = spoken.find(utf8(petalys::QuestionText(q)));
    const auto choice = spoken.find("choix : " + utf8(petalys::AnswerName(q.set, q.answers[0])) + ".");
    EXPECT_NE(question, std::string::npos) << spoken;
    EXPECT_NE(choice, std::string::npos) << spoken;
    EXPECT_LT(question, choice) << spoken;
    for (int a : q.answers) {
      const auto at = spoken.find(utf8(petalys::AnswerName(q.set, a)), question);
      EXPECT_LT(at, choice) << spoken;
    }
    if (q.kind == QuestionKind::Definition) {
      // The whole definition, its cut words whole again, between the question and the answers.
      std::string definition = utf8(petalys::DefinitionText(q.subject));
      definition.erase(std::unique(definition.begin(), definition.end(),
                                   [](char a, char b) { return a == ' ' && b == ' '; }),
                       definition.end());
      const std::string firstWords = definition.substr(0, definition.find(' ', 12));
      const auto at = spoken.find(firstWords);
      EXPECT_GT(at, question) << spoken;
      EXPECT_LT(at, spoken.find(utf8(petalys::AnswerName(q.set, q.answers[0])), question)) << spoken;
    }
    const std::string verdict = spokenAfter(joinKeys({toQuestion, answerWith(wrongEntry(q))}));
    EXPECT_NE(verdict.find("Non : c'était " + utf8(petalys::AnswerName(q.set, q.subject)) + "."), std::string::npos)
        << verdict;
  }
  const std::string score = spokenAfter(joinKeys({kToExercises, throughRound(round, 10, false)}));
  EXPECT_NE(score.find("Résultat : 0 / 10."), std::string::npos) << score;
  EXPECT_NE(score.find(utf8(petalys::AnswerName(round[9].set, round[9].subject))), std::string::npos) << score;
}

}  // namespace
