// The backend of scripted sessions: no window and no sound device, and a virtual clock that
// jumps forward whenever the program waits, so a session runs far faster than real time and the
// same keys always give the same screens.
#pragma once

#include <cmath>
#include <stdexcept>

#include "host/AtomicFile.h"
#include "pc/Backend.h"
#include "pc/RuntimeError.h"
#include "pc/SoundQueue.h"

namespace pc {

class HeadlessBackend final : public Backend {
 public:
  void present(const VideoFrame&, FrameKind) override {}
  void pollInput(std::vector<InputEvent>&) override {}
  double now() override { return now_; }
  void sleepUntil(double deadline) override {
    // Keys come only from the session's script: a wait for input alone would never end.
    if (std::isinf(deadline)) throw SessionEnd{};
    if (deadline > now_) now_ = deadline;
    // Sound a second behind the clock can no longer change: it goes to the file and is dropped.
    if (wav_ && now_ - streamed_ >= 1.0) {
      try {
        wav_->renderTo(now_ - 1.0);
      } catch (const std::runtime_error& e) {
        throw OutputError(e.what());  // past the program, which catches only the PC's errors
      }
      streamed_ = now_;
    }
  }
  void streamSound(WavWriter* wav) { wav_ = wav; }

 private:
  double now_ = 0;
  WavWriter* wav_ = nullptr;
  double streamed_ = 0;
};

}  // namespace pc
