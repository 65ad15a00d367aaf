// The desktop's speech service, speech-dispatcher, loaded when first asked for so that the
// lesson runs where it is not installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "host/ReadAloud.h"

namespace pc::sdl {

// Whether a speech connection is still saying the text asked last. The service numbers its
// messages in increasing order and tells of each one's end (or cancel) on a thread of its own,
// which can come before the id of that message is known here: an end is kept, and compared with
// the id once it comes. Safe to use from any thread.
class SpeechState {
 public:
  // A new text to say: speaking from now on. Returns its ticket for said().
  std::uint64_t asked();
  // The service's id for the text of `ticket` (0: it refused it). Ignored for a text that a
  // later one replaced.
  void said(std::uint64_t ticket, std::size_t id);
  // The service has ended or cancelled its message `id`.
  void ended(std::size_t id);
  // Stopped: not speaking.
  void stopped();
  bool speaking() const;

 private:
  mutable std::mutex mutex_;
  bool wanted_ = false;
  std::uint64_t ticket_ = 0;
  std::size_t id_ = 0;         // of the text asked last; 0 while not known
  std::size_t lastEnded_ = 0;  // the highest id ended
};

// The speech service in French, or null (with why in one line) when the library is missing.
// Connecting to the service happens on a thread of its own: nothing here blocks the lesson, and
// letting go of it waits at most a second for a slow service. `library` names another file to
// load than the service's own (a test's stand-in).
std::unique_ptr<SpeechSink> openSpeechDispatcher(std::string& whyNot, const char* library = nullptr);

}  // namespace pc::sdl
