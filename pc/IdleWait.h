// How long a program loop that has just found the keyboard empty may sleep.
//
// A loop that only polls the keyboard cannot see anything change until a key comes, so the
// machine may sleep until input, with no clock tick to wake it. A loop that read the clock or
// the tune queue, or started a sound, since its last empty poll expects time to pass: it sleeps
// to the next tick, as a PC's polling loop would see the clock move. Work since the last poll
// means the loop is busy: it looks again at once.
#pragma once

namespace pc {

// What the machine knows at an empty keyboard poll.
struct PollFacts {
  bool workSincePoll = false;   // a service other than a poll or a clock read ran since the last one
  bool clockRead = false;       // the clock, the date or the tune queue was read since the last poll
  bool soundStarted = false;    // a tone or a tune was started since the last poll
  bool trapDue = false;         // a key-trap handler waits to run
  bool tuneQueued = false;      // tune notes are still waiting to begin
  bool keysFromScript = false;  // keys are typed by a script as program time passes
};

enum class IdleSleep { None, UntilTick, UntilInput };

constexpr IdleSleep idleSleepAt(const PollFacts& f) {
  if (f.workSincePoll) return IdleSleep::None;
  if (f.clockRead || f.soundStarted || f.trapDue || f.tuneQueued || f.keysFromScript) {
    return IdleSleep::UntilTick;
  }
  return IdleSleep::UntilInput;
}

}  // namespace pc
