#include "host/ReadAloud.h"

#include "pc/ScreenReader.h"

namespace pc {

void ReadAloud::shown(const VideoFrame& frame) {
  if (frame.pixels == screen_.pixels && frame.border == screen_.border) return;
  screen_ = frame;
  // A key, then a new screen: the lesson acted on the key, and what was read is gone.
  if (keySinceChange_ && sink_.speaking()) sink_.stop();
  keySinceChange_ = false;
}

void ReadAloud::toggle() {
  keySinceChange_ = false;
  if (sink_.speaking()) {
    sink_.stop();
    return;
  }
  if (!spoken_) return;
  const std::string text = spoken_(readFrameCells(screen_));
  if (!text.empty()) sink_.speak(text);
}

void ReadAloud::keyForLesson() {
  if (sink_.speaking()) keySinceChange_ = true;
}

}  // namespace pc
