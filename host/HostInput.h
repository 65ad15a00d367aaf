// What the user did, as a backend reports it: keys for the PC, the host's own keys (handled at
// once, host/HostKeys.h), and a request to close. The program takes the rest when it next looks.
#pragma once

#include <vector>

#include "host/HostKeys.h"
#include "pc/Backend.h"

namespace pc {

class HostInput {
 public:
  explicit HostInput(HostKeys& hostKeys) : hostKeys_(hostKeys) {}
  void key(Key key) {
    events_.push_back({InputEvent::Kind::Key, key});
    hostKeys_.keyForLesson();
  }
  void hostKey(HostKey key) { hostKeys_.press(key); }
  void quit() { events_.push_back({InputEvent::Kind::Quit, {}}); }

  bool pending() const { return !events_.empty(); }
  // Appends what waits to `events`, and forgets it.
  void takeInto(std::vector<InputEvent>& events) {
    events.insert(events.end(), events_.begin(), events_.end());
    events_.clear();
  }
  void clear() { events_.clear(); }

 private:
  HostKeys& hostKeys_;
  std::vector<InputEvent> events_;
};

}  // namespace pc
