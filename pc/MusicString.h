// Music strings: the PC's little language of tunes (T tempo, L length, O octave, notes A-G ...).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// One note or rest of a tune, in seconds.
struct MusicNote {
  double frequencyHz = 0;      // 0 for a rest
  double durationSeconds = 0;  // the note's whole slot
  double soundingSeconds = 0;  // how long of the slot it sounds (articulation)
  friend bool operator==(const MusicNote&, const MusicNote&) = default;
};

enum class Articulation { Normal, Legato, Staccato };  // MN 7/8, ML 1/1, MS 3/4

// What a music string leaves set for the next one.
struct MusicState {
  int tempo = 120;   // quarter notes a minute, 32-255
  int octave = 4;    // 0-6
  int length = 4;    // 1-64: 4 is a quarter note
  Articulation articulation = Articulation::Normal;
  bool background = false;  // MB: play returns at once, notes queue
};

// Named values a music string can refer to: X<name>; plays a string variable, and =<name>;
// takes a number from one.
using MusicVariables = std::map<std::string, std::string, std::less<>>;

// Equal-tempered pitch: octave 2's A is 440 Hz; semitone 0 is C, 9 is A, 11 is B.
double noteFrequencyHz(int octave, int semitone);

// Parses a music string into its notes and updates the state. A malformed string, or a value out
// of range, is run-time error 5 (nothing of the string is played then).
std::vector<MusicNote> parseMusic(std::string_view commands, MusicState& state,
                                  const MusicVariables& variables = {});

}  // namespace pc
