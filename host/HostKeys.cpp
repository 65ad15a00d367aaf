/*
 * Keeps a copy of the latest frame for the keys to act on, and creates the reader only on demand.
 */
#include "host/HostKeys.h"

#include "pc/ScreenReader.h"

namespace pc {

void HostKeys::press(HostKey key) {
  switch (key) {
    case HostKey::ReadAloud:
      if (!speechAsked_) {
        // Set before the attempt, so a null service is not asked for again.
        speechAsked_ = true;
        if (SpeechSink* speech = services_.openSpeech()) {
          reader_.emplace(*speech, spokenText_);
          // A new reader has missed the earlier frames.
          reader_->shown(frame_);
        }
      }
      if (reader_) reader_->toggle();
      break;
    case HostKey::CopyText:
      services_.copyText(frameText(frame_));
      break;
    case HostKey::ToggleFullscreen:
      services_.toggleFullscreen();
      break;
  }
}

void HostKeys::shown(const VideoFrame& frame) {
  frame_ = frame;
  if (reader_) reader_->shown(frame_);
}

}  // namespace pc
