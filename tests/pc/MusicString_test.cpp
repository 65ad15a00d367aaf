/*
 * Tests the parser that turns a tune string into notes, each with a frequency, a time slot and the
 * part of the slot that sounds. Most tests run a table of strings, each from a fresh MusicState,
 * against notes worked out here with a separate pitch formula. The state carries settings from one
 * string to the next and must stay untouched when a string is refused with error 5. Variables feed
 * both nested strings and numbers into the parser, so the later tests also cover recursion,
 * runaway expansion and random bytes.
 */
#include "pc/MusicString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "pc/RuntimeError.h"

namespace pc {
namespace {

// A note as (frequency, slot, sounding), each to 1e-6.
struct Expected {
  // 0 for a rest.
  double hz;
  // The whole time until the next note starts.
  double slot;
  // The audible part of the slot: all of it in legato, 7/8 in normal, 3/4 in staccato, none for a
  // rest.
  double sounding;
};

// Semitone 0 is C and 9 is A, with octave 2's A at 440 Hz. Octave 4's C is 24 + 0 - 9 = 15
// semitones above it, about 1046.5 Hz.
double hz(int octave, int semitone) { return 440.0 * std::pow(2.0, ((octave - 2) * 12 + semitone - 9) / 12.0); }

void expectNotes(const std::vector<MusicNote>& got, const std::vector<Expected>& want,
                 const std::string& label) {
  // A fatal assertion leaves only this helper, which keeps the loop inside both vectors. The
  // caller goes on with its next case.
  ASSERT_EQ(got.size(), want.size()) << label;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].frequencyHz, want[i].hz, 1e-6) << label << " note " << i;
    EXPECT_NEAR(got[i].durationSeconds, want[i].slot, 1e-9) << label << " note " << i;
    EXPECT_NEAR(got[i].soundingSeconds, want[i].sounding, 1e-9) << label << " note " << i;
  }
}

// Gives 0 when the string parses. The caller owns the state and can look at what the call left in
// it.
int errorNumber(std::string_view text, MusicState& state, const MusicVariables& vars = {}) {
  try {
    parseMusic(text, state, vars);
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(NoteFrequency, EqualTemperedFromOctaveTwosA) {
  EXPECT_DOUBLE_EQ(noteFrequencyHz(2, 9), 440.0);
  EXPECT_NEAR(noteFrequencyHz(2, 0), 261.6256, 1e-4);  // C is the lowest note of its octave
  EXPECT_NEAR(noteFrequencyHz(3, 9), 880.0, 1e-9);
  EXPECT_NEAR(noteFrequencyHz(0, 0), 65.4064, 1e-4);
  EXPECT_NEAR(noteFrequencyHz(6, 11), 7902.133, 1e-3);
  EXPECT_NEAR(noteFrequencyHz(2, 10) / noteFrequencyHz(2, 9), std::pow(2.0, 1 / 12.0), 1e-12);
}

TEST(MusicString, ParsesATableOfStrings) {
  // Defaults: T120 (quarter 0.5 s), L4, O4, MN (7/8).
  const double q = 0.5;
  const double n = 7.0 / 8.0;
  struct Case {
    const char* text;
    std::vector<Expected> notes;
  };
  // Each dot multiplies the length by 1.5, so C8.. lasts 0.25 * 2.25 = 0.5625 s. N counts from 1
  // at the C of octave 0: N34 is 33 semitones up, 2 * 12 + 9, the A of octave 2. N0 is a rest as
  // long as a note. A sharp or flat may cross into the next octave, while < and > stop at the ends
  // of the range.
  const std::vector<Case> cases = {
      {"", {}},
      {"C", {{hz(4, 0), q, q * n}}},
      {"a", {{hz(4, 9), q, q * n}}},  // lower case
      {"T160 C", {{hz(4, 0), 0.375, 0.375 * n}}},
      {"T60L8D", {{hz(4, 2), 0.5, 0.5 * n}}},
      {"C8 D", {{hz(4, 0), q / 2, q / 2 * n}, {hz(4, 2), q, q * n}}},  // length for one note
      {"L1C", {{hz(4, 0), 2.0, 2.0 * n}}},
      {"L64C", {{hz(4, 0), q / 16, q / 16 * n}}},
      {"C.", {{hz(4, 0), q * 1.5, q * 1.5 * n}}},
      {"C8..", {{hz(4, 0), q / 2 * 2.25, q / 2 * 2.25 * n}}},
      {"O2E O0C O6B", {{hz(2, 4), q, q * n}, {hz(0, 0), q, q * n}, {hz(6, 11), q, q * n}}},
      {"O3<C>>D", {{hz(2, 0), q, q * n}, {hz(4, 2), q, q * n}}},
      {"O0<C", {{hz(0, 0), q, q * n}}},  // clamped at the bottom
      {"O6>C", {{hz(6, 0), q, q * n}}},  // and at the top
      {"C#D+E-", {{hz(4, 1), q, q * n}, {hz(4, 3), q, q * n}, {hz(4, 3), q, q * n}}},
      {"O3C-B#", {{hz(2, 11), q, q * n}, {hz(4, 0), q, q * n}}},  // across the octave line
      {"N1N34N84", {{hz(0, 0), q, q * n}, {hz(2, 9), q, q * n}, {hz(6, 11), q, q * n}}},
      {"N0", {{0, q, 0}}},
      {"N34.", {{hz(2, 9), q * 1.5, q * 1.5 * n}}},
      {"P4P8.", {{0, q, 0}, {0, q / 2 * 1.5, 0}}},
      {"MLC MSC MNC", {{hz(4, 0), q, q}, {hz(4, 0), q, q * 0.75}, {hz(4, 0), q, q * n}}},
      {"m l c", {{hz(4, 0), q, q}}},
      {"MBC MFC", {{hz(4, 0), q, q * n}, {hz(4, 0), q, q * n}}},
  };
  for (const Case& c : cases) {
    // A new state for each case, so that no tempo, octave or length leaks into the next.
    MusicState state;
    expectNotes(parseMusic(c.text, state), c.notes, c.text);
  }
}

TEST(MusicString, LeavesItsSettingsForTheNextString) {
  MusicState state;
  parseMusic("T200 L8 O1 MS MB", state);
  EXPECT_EQ(state.tempo, 200);
  EXPECT_EQ(state.length, 8);
  EXPECT_EQ(state.octave, 1);
  EXPECT_EQ(state.articulation, Articulation::Staccato);
  EXPECT_TRUE(state.background);
  // An eighth at T200 is 0.15 s, of which staccato sounds 0.1125 s.
  const double slot = (4.0 / 8) * 60 / 200;
  expectNotes(parseMusic("A", state), {{hz(1, 9), slot, slot * 0.75}}, "A after settings");
  parseMusic("MF ML", state);
  EXPECT_FALSE(state.background);
  EXPECT_EQ(state.articulation, Articulation::Legato);
}

TEST(MusicString, TakesStringsAndNumbersFromVariables) {
  // The semicolon ends a variable's name. X plays the variable as a string, = reads it as a
  // number, and a played string may itself play another.
  const MusicVariables vars = {
      {"TUNE$", "L8CD"}, {"OUTER$", "XTUNE$;E"}, {"LEN", "2"}, {"TEMPO", " 60 "}};
  // The L8 inside TUNE$ makes slots of 0.25 s, sounding for 7/8 of that.
  const double e = 0.25 * 7 / 8;
  struct Case {
    const char* text;
    std::vector<Expected> notes;
  };
  const std::vector<Case> cases = {
      {"XTUNE$;", {{hz(4, 0), 0.25, e}, {hz(4, 2), 0.25, e}}},
      {"xtune$;", {{hz(4, 0), 0.25, e}, {hz(4, 2), 0.25, e}}},  // names ignore case
      {"XOUTER$;C", {{hz(4, 0), 0.25, e}, {hz(4, 2), 0.25, e}, {hz(4, 4), 0.25, e},
                     {hz(4, 0), 0.25, e}}},  // nested, and the L8 stays set
      {"L=LEN;C", {{hz(4, 0), 1.0, 1.0 * 7 / 8}}},
      {"C=LEN;", {{hz(4, 0), 1.0, 1.0 * 7 / 8}}},
      {"T=TEMPO;C", {{hz(4, 0), 1.0, 1.0 * 7 / 8}}},
  };
  for (const Case& c : cases) {
    MusicState state;
    expectNotes(parseMusic(c.text, state, vars), c.notes, c.text);
  }
}

// A number variable is a decimal number, rounded; anything else in it is error 5.
TEST(MusicString, NumberVariablesAreDecimalNumbers) {
  // Each of these comes to 4, a quarter note of 0.5 s. 3.5 rounds up, and spaces around the number
  // are allowed.
  for (const char* four : {"4", "4.0", "3.5", "4.", ".4e1", "40e-1", "0.04E+2", " 4 ", "004"}) {
    MusicState state;
    expectNotes(parseMusic("L=N;C", state, {{"N", four}}), {{hz(4, 0), 0.5, 0.5 * 7 / 8}}, four);
  }
  // Spaces inside a number, a leading plus, hex and an exponent without digits are refused, and so
  // are values beyond the range of a double at either end.
  for (const char* bad : {"+4", "0x4", "4e", "4e+", ".", "-", "", "inf", "nan", "4e999", "4 4",
                          "4,0", "1e-999"}) {
    MusicState state;
    EXPECT_EQ(errorNumber("L=N;C", state, {{"N", bad}}), 5) << bad;
  }
}

TEST(MusicString, TheTitleTune) {
  const MusicVariables vars = {{"TUNE$", "T160MLMBL4 EGAEGAGEFABFABAGE"}};
  MusicState state;
  // The tune names no octave itself, so the O2 in front of it holds for all 17 notes.
  const std::vector<MusicNote> notes = parseMusic("O2XTUNE$;", state, vars);
  const std::string letters = "EGAEGAGEFABFABAGE";
  ASSERT_EQ(notes.size(), 17u);
  double total = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // A letter's position in this string is its semitone: C 0, D 2, E 4, F 5, G 7, A 9, B 11.
    const int semitone = static_cast<int>(std::string("C D EF G A B").find(letters[i]));
    EXPECT_NEAR(notes[i].frequencyHz, hz(2, semitone), 1e-6) << i;
    EXPECT_NEAR(notes[i].durationSeconds, 0.375, 1e-12) << i;
    EXPECT_EQ(notes[i].soundingSeconds, notes[i].durationSeconds) << i;  // legato
    total += notes[i].durationSeconds;
  }
  EXPECT_NEAR(total, 6.375, 1e-9);
  EXPECT_TRUE(state.background);
  EXPECT_EQ(state.octave, 2);
}

TEST(MusicString, BadStringsAreErrorFiveAndChangeNothing) {
  // SELF$ plays itself, and A$ and B$ play each other, so the parser must notice the loop and not
  // recurse for ever.
  const MusicVariables vars = {{"SELF$", "CXSELF$;"}, {"A$", "XB$;"}, {"B$", "XA$;"},
                               {"WORD", "four"}, {"BAD$", "CQ"}};
  // O0C- and O6B# leave the range of notes and are errors, unlike < and >, which are clamped
  // there.
  const char* bad[] = {
      "T31", "T256", "T", "L0", "L65", "L", "O7", "O", "N85", "N", "P0", "P65", "P",
      "C0", "C65", "Q", "M", "MX", "H", ";", "XNONE$;", "XTUNE$", "X;", "L=NONE;",
      "L=WORD;", "L=", "O0C-", "O6B#", "XSELF$;", "XA$;", "T99999999999999999999",
      "L4C=WORD;", "XBAD$;", "C,"};
  for (const char* text : bad) {
    MusicState state;
    // None of these is a default, so a state reset to its defaults would be caught as well as one
    // half changed.
    state.tempo = 99;
    state.length = 16;
    state.octave = 3;
    // The valid prefix changes every setting before the bad part is reached, so settings stored
    // too early would show below.
    EXPECT_EQ(errorNumber(std::string("T200L2O1MSMB") + text, state, vars), 5) << text;
    // The settings at the front of the failing string are not kept.
    EXPECT_EQ(state.tempo, 99) << text;
    EXPECT_EQ(state.length, 16) << text;
    EXPECT_EQ(state.octave, 3) << text;
    EXPECT_EQ(state.articulation, Articulation::Normal) << text;
    EXPECT_FALSE(state.background) << text;
  }
}

// A note with endless dots would never end, and variables that each play the next four times
// expand beyond memory: both are refused, with nothing played and the state kept.
TEST(MusicString, ExpansionAndNoteLengthAreBounded) {
  MusicVariables vars;
  // Each variable plays the next four times, so V0 stands for 4^15 notes and V8, seven steps above
  // V15, for 4^7.
  for (int k = 0; k < 15; ++k) {
    const std::string next = "XV" + std::to_string(k + 1) + ";";
    vars["V" + std::to_string(k)] = next + next + next + next;
  }
  vars["V15"] = "C64";
  // 1.5^2000 is about 10^352, more than a double can hold.
  const std::string dots(2000, '.');
  // A whole note at T32 lasts 4 * 60 / 32 = 7.5 s. Five dots make it 56.95 s and six 85.4 s, so
  // the limit lies between the two.
  const struct {
    std::string text;
    int error;
  } cases[] = {
      {"XV0;", 5},                       // 4^15 notes
      {"XV8;", 0},                       // 4^7 = 16,384 notes: kept
      {"C" + dots, 5},                   // an infinite duration
      {"P1" + dots, 5},
      {"T32L1C.....", 0},                // 57 s: the longest note, five dots
      {"T32L1C......", 5},               // 85 s
  };
  for (const auto& c : cases) {
    MusicState state;
    state.tempo = 99;
    EXPECT_EQ(errorNumber(c.text, state, vars), c.error) << c.text.substr(0, 12);
    // Only refused strings must leave the tempo alone. The accepted T32 string rightly changes it.
    if (c.error != 0) {
      EXPECT_EQ(state.tempo, 99) << c.text.substr(0, 12);
    }
  }
  // Counts the notes to show that the largest accepted expansion is not cut short.
  MusicState state;
  EXPECT_EQ(parseMusic("XV8;", state, vars).size(), 16384u);
}

TEST(MusicString, RandomBytesGiveNotesOrErrorFive) {
  // R plays itself, so random text can also run into endless recursion.
  const MusicVariables vars = {{"A", "CDE"}, {"N", "12"}, {"R", "XR;"}};
  const std::string alphabet = "ABCDEFGLMNOPTX<>#+-.=;0123456789 abcnlsfb$\t\x80\xff";
  std::mt19937 rng(12345);
  int parsed = 0;
  for (int run = 0; run < 20000; ++run) {
    std::string text(rng() % 24, ' ');
    for (char& c : text) {
      // One character in four is any byte at all. The others come from the alphabet of commands,
      // digits and a few odd bytes, so that some strings parse.
      c = (rng() % 4 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
    }
    MusicState state;
    try {
      for (const MusicNote& note : parseMusic(text, state, vars)) {
        // 0 is allowed because rests have no frequency, but even a rest must take up time.
        ASSERT_GE(note.frequencyHz, 0);
        ASSERT_GT(note.durationSeconds, 0);
        ASSERT_LE(note.soundingSeconds, note.durationSeconds);
      }
      ++parsed;
    } catch (const RuntimeError& e) {
      ASSERT_EQ(e.number(), 5) << text;
    }
  }
  EXPECT_GT(parsed, 100);  // the generator does reach valid strings
}

}  // namespace
}  // namespace pc
