/*
 * Turns a music string into a list of timed notes and pauses. parseMusic gives a Parser a working
 * copy of the state; the Parser reads the text from left to right, and settings such as tempo and
 * octave change that copy for the notes after them. X runs a variable's text through the same
 * Parser, so settings made inside it stay in force when the outer string goes on. A string that
 * breaks a rule throws RuntimeError, and the caller then gets no notes and an unchanged state.
 */
#include "pc/MusicString.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "pc/RuntimeError.h"

namespace pc {

namespace {

constexpr int kMaxNesting = 16;  // X inside X: deeper than this is taken as endless recursion
constexpr int kNumberCap = 1000000;  // digits beyond this cannot be in range anyway
// One string with its variables expands to at most this many commands (notes, settings and
// variables played), and no note or pause lasts longer than a minute: past either, the string is
// refused rather than queued without end.
constexpr long kMaxCommands = 100000;
constexpr double kMaxNoteSeconds = 60.0;

[[noreturn]] void bad(const char* what) { throw RuntimeError(kIllegalFunctionCall, what); }

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number written in full: [-]digits[.digits][e[+-]digits], digits on at least one side
// of the point; nothing else around it. Nothing when it is not one, or out of a double's range.
std::optional<double> parseDecimal(std::string_view v) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < v.size() && isDigit(v[i])) ++i;
    return i - from;
  };
  if (i < v.size() && v[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < v.size() && v[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "-" and
  // "." do not.
  if (mantissa == 0) return std::nullopt;
  if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
    ++i;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != v.size()) return std::nullopt;
  // The text is plain decimal now, which strtod reads the same in the C locale the program runs in.
  const std::string text(v);
  errno = 0;
  const double d = std::strtod(text.c_str(), nullptr);
  // ERANGE alone does not refuse the number: a tiny result that is still not zero is kept, while
  // overflow to infinity and underflow to zero are refused.
  if (errno == ERANGE && (d == 0 || !std::isfinite(d))) return std::nullopt;
  return d;
}

// Semitone of a note letter within its octave (C is 0).
int letterSemitone(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    default: return 11;  // B
  }
}

double articulationShare(Articulation a) {
  switch (a) {
    case Articulation::Legato: return 1.0;
    case Articulation::Staccato: return 0.75;
    case Articulation::Normal: break;
  }
  return 0.875;
}

const std::string* findVariable(const MusicVariables& variables, const std::string& name) {
  // An exact spelling wins over one that differs only in case.
  if (auto it = variables.find(name); it != variables.end()) return &it->second;
  // Variable names are not case-sensitive.
  for (const auto& [key, value] : variables) {
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) same = upper(key[i]) == upper(name[i]);
    if (same) return &value;
  }
  return nullptr;
}

class Parser {
 public:
  Parser(MusicState& state, const MusicVariables& variables, std::vector<MusicNote>& notes)
      : state_(state), variables_(variables), notes_(notes) {}

  void run(std::string_view text, int depth) {
    // The outer string is depth 0, so sixteen X inside one another pass and the seventeenth is
    // refused; a variable that plays itself is stopped this way.
    if (depth > kMaxNesting) bad("music string nested too deeply");
    Cursor cur{text, 0};
    while (true) {
      skipSpaces(cur);
      if (cur.pos >= cur.text.size()) return;
      const char c = upper(cur.text[cur.pos++]);
      // The count is kept across nested strings, which bounds a short string whose variables each
      // play others many times.
      if (++commands_ > kMaxCommands) bad("music string expands too far");
      switch (c) {
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
          note(cur, c);
          break;
        case 'N': {
          const int n = number(cur, 0, 84);
          const int length = state_.length;
          const double dots = dotFactor(cur);
          if (n == 0) {
            rest(length, dots);
          } else {
            // Notes count from 1 at the bottom C: N34 gives 33 / 12 = 2 and 33 % 12 = 9, the A of
            // octave 2 at 440 Hz.
            sound((n - 1) / 12, (n - 1) % 12, length, dots);
          }
          break;
        }
        case 'P': {
          const int length = number(cur, 1, 64);
          rest(length, dotFactor(cur));
          break;
        }
        case 'T': state_.tempo = number(cur, 32, 255); break;
        case 'L': state_.length = number(cur, 1, 64); break;
        case 'O': state_.octave = number(cur, 0, 6); break;
        // At the lowest or highest octave these do nothing, whereas O refuses a number outside the
        // range.
        case '<': if (state_.octave > 0) --state_.octave; break;
        case '>': if (state_.octave < 6) ++state_.octave; break;
        case 'M': mode(cur); break;
        case 'X': {
          const std::string* value = findVariable(variables_, name(cur));
          if (value == nullptr) bad("no such music variable");
          run(*value, depth + 1);
          break;
        }
        default: bad("unknown music command");
      }
    }
  }

 private:
  struct Cursor {
    std::string_view text;
    std::size_t pos;
  };

  static void skipSpaces(Cursor& cur) {
    while (cur.pos < cur.text.size() && cur.text[cur.pos] == ' ') ++cur.pos;
  }

  static bool peek(Cursor& cur, char& c) {
    skipSpaces(cur);
    if (cur.pos >= cur.text.size()) return false;
    c = upper(cur.text[cur.pos]);
    return true;
  }

  // The characters up to the next ';', spaces dropped.
  static std::string name(Cursor& cur) {
    std::string result;
    while (true) {
      if (cur.pos >= cur.text.size()) bad("variable name without ';'");
      const char c = cur.text[cur.pos++];
      if (c == ';') break;
      if (c != ' ') result += c;
    }
    if (result.empty()) bad("empty variable name");
    return result;
  }

  int variableNumber(Cursor& cur) {
    const std::string* value = findVariable(variables_, name(cur));
    if (value == nullptr) bad("no such number variable");
    std::string_view v = *value;
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    const std::optional<double> number = parseDecimal(v);
    if (!number || !std::isfinite(*number)) bad("number variable is not a number");
    const double d = std::round(*number);
    // Clamped before the cast, as a double too large for int has no defined conversion; the
    // caller's range check then refuses the value.
    if (d < -kNumberCap) return -kNumberCap;
    if (d > kNumberCap) return kNumberCap;
    return static_cast<int>(d);
  }

  // A number written in digits or as =name; if there is one (else -1, no number).
  int optionalNumber(Cursor& cur) {
    char c = 0;
    if (!peek(cur, c)) return -1;
    if (c == '=') {
      ++cur.pos;
      return variableNumber(cur);
    }
    if (!isDigit(c)) return -1;
    int value = 0;
    // peek skips spaces, so "1 2" reads as 12. The cap keeps value * 10 + 9 at 10000009 at most,
    // which fits an int.
    while (peek(cur, c) && isDigit(c)) {
      value = std::min(kNumberCap, value * 10 + (c - '0'));
      ++cur.pos;
    }
    return value;
  }

  int number(Cursor& cur, int lo, int hi) {
    const int value = optionalNumber(cur);
    if (value == -1) bad("music command without its number");
    if (value < lo || value > hi) bad("music value out of range");
    return value;
  }

  static double dotFactor(Cursor& cur) {
    double factor = 1.0;
    char c = 0;
    while (peek(cur, c) && c == '.') {
      // Each dot multiplies again: two dots give 2.25 times the length, not 1.75.
      factor *= 1.5;
      ++cur.pos;
    }
    return factor;
  }

  void mode(Cursor& cur) {
    char c = 0;
    if (!peek(cur, c)) bad("M without its letter");
    ++cur.pos;
    switch (c) {
      case 'N': state_.articulation = Articulation::Normal; break;
      case 'L': state_.articulation = Articulation::Legato; break;
      case 'S': state_.articulation = Articulation::Staccato; break;
      case 'F': state_.background = false; break;
      case 'B': state_.background = true; break;
      default: bad("unknown M command");
    }
  }

  void note(Cursor& cur, char letter) {
    int semitone = letterSemitone(letter);
    char c = 0;
    if (peek(cur, c) && (c == '#' || c == '+' || c == '-')) {
      semitone += c == '-' ? -1 : 1;
      ++cur.pos;
    }
    int octave = state_.octave;
    // An accidental may cross the octave: C- in octave 3 becomes semitone 11 of octave 2, and B+
    // there semitone 0 of octave 4. Only the local octave moves, so later notes are unaffected. C-
    // in octave 0 and B+ in octave 6 are refused below.
    if (semitone < 0) {
      semitone += 12;
      --octave;
    } else if (semitone > 11) {
      semitone -= 12;
      ++octave;
    }
    if (octave < 0 || octave > 6) bad("note outside the seven octaves");
    int length = optionalNumber(cur);
    // A length given with the note holds for that note only; state_.length is not changed.
    if (length == -1) {
      length = state_.length;
    } else if (length < 1 || length > 64) {
      bad("note length out of range");
    }
    sound(octave, semitone, length, dotFactor(cur));
  }

  double slotSeconds(int length, double dots) const {
    // length divides a whole note of four beats: a quarter at tempo 120 lasts (4 / 4) * 60 / 120 =
    // 0.5 s, and one dot makes it 0.75 s. The test below is written so that a NaN would fail it
    // too.
    const double seconds = (4.0 / length) * 60.0 / state_.tempo * dots;
    if (!(seconds <= kMaxNoteSeconds)) bad("note too long");
    return seconds;
  }

  void sound(int octave, int semitone, int length, double dots) {
    const double slot = slotSeconds(length, dots);
    // The slot is the note's whole time, the last value the part of it that sounds: a 0.5 s slot
    // with the normal 0.875 share sounds for 0.4375 s.
    notes_.push_back({noteFrequencyHz(octave, semitone), slot,
                      slot * articulationShare(state_.articulation)});
  }

  void rest(int length, double dots) { notes_.push_back({0.0, slotSeconds(length, dots), 0.0}); }

  MusicState& state_;
  const MusicVariables& variables_;
  std::vector<MusicNote>& notes_;
  long commands_ = 0;
};

}  // namespace

double noteFrequencyHz(int octave, int semitone) {
  // Counts semitones from the A of octave 2: C of octave 3 is 12 + 0 - 9 = 3 above it, about 523
  // Hz.
  const int fromA = (octave - 2) * 12 + semitone - 9;
  return 440.0 * std::exp2(fromA / 12.0);
}

std::vector<MusicNote> parseMusic(std::string_view commands, MusicState& state,
                                  const MusicVariables& variables) {
  // Work on a copy so that a failing string leaves the state as it was.
  MusicState working = state;
  std::vector<MusicNote> notes;
  Parser(working, variables, notes).run(commands, 0);
  state = working;
  return notes;
}

}  // namespace pc
