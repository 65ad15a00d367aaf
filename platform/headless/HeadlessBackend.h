// The backend of scripted sessions: no window and no sound device, and a virtual clock that
// jumps forward whenever the program waits, so a session runs far faster than real time and the
// same keys always give the same screens.
#pragma once

#include <cmath>

#include "platform/Backend.h"
#include "platform/RuntimeError.h"

namespace pc {

class HeadlessBackend final : public Backend {
 public:
  void present(const VideoFrame&) override {}
  void pollInput(std::vector<InputEvent>&) override {}
  double now() override { return now_; }
  void sleepUntil(double deadline) override {
    // Keys come only from the session's script: a wait for input alone would never end.
    if (std::isinf(deadline)) throw SessionEnd{};
    if (deadline > now_) now_ = deadline;
  }

 private:
  double now_ = 0;
};

}  // namespace pc
