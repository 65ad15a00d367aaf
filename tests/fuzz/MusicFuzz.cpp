// Music strings with variables, and the synthesis: the first line is played with the other
// lines (name=value) as its variables; the notes are queued and the start of the tune and the
// span around its last note rendered.
#include <vector>

#include "pc/MusicString.h"
#include "pc/RuntimeError.h"
#include "pc/SoundQueue.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Lines in = fuzz::splitLines(data, size);
  pc::MusicVariables variables;
  for (const auto& [name, value] : in.assignments) variables[name] = value;
  pc::MusicState state;
  std::vector<pc::MusicNote> notes;
  try {
    notes = pc::parseMusic(in.first, state, variables);
    // A second string goes on from the state the first left.
    const std::vector<pc::MusicNote> more = pc::parseMusic(in.first, state, variables);
    notes.insert(notes.end(), more.begin(), more.end());
  } catch (const pc::RuntimeError&) {
  }
  pc::SoundQueue sound;
  sound.addTone(0.01, 1000, 0.0055);
  const double end = sound.addMusic(0, notes);
  std::vector<float> samples(2048);
  sound.render(samples.data(), samples.size(), 22050);
  sound.setRenderPosition(end > 0.05 ? end - 0.05 : 0);
  sound.render(samples.data(), samples.size(), 44100);
  (void)sound.notesWaiting(end / 2);
  return 0;
}
