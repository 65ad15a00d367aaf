// The keys the host takes before the PC's keyboard, the same in every backend: F5 reads the
// screen aloud (F5 again, or a key the lesson acts on, stops the reading), Ctrl+C puts the
// screen's text on the clipboard, F11 and Alt+Enter toggle full screen. They work on the last
// frame shown, and the program never hears of them. A backend reports them and offers the
// services they use.
#pragma once

#include <optional>
#include <string>

#include "host/ReadAloud.h"
#include "pc/Backend.h"

namespace pc {

enum class HostKey { ReadAloud, CopyText, ToggleFullscreen };

// What a backend offers the host's keys.
class HostServices {
 public:
  virtual ~HostServices() = default;
  // The speech service, asked for at the first F5: null when there is none (the backend says
  // why, once).
  virtual SpeechSink* openSpeech() = 0;
  // Puts the text (UTF-8) on the clipboard.
  virtual void copyText(const std::string& utf8) = 0;
  virtual void toggleFullscreen() = 0;
};

class HostKeys {
 public:
  HostKeys(HostServices& services, SpokenTextFunction spokenText)
      : services_(services), spokenText_(spokenText) {}
  void press(HostKey key);
  // The frame now on the screen.
  void shown(const VideoFrame& frame);
  // The text of the frame now shown as it is read aloud ("" without a spoken-text function).
  std::string spokenText() const { return spokenText_ ? spokenText_(readFrameCells(frame_)) : std::string(); }
  // A key went to the lesson.
  void keyForLesson() {
    if (reader_) reader_->keyForLesson();
  }

 private:
  HostServices& services_;
  SpokenTextFunction spokenText_;
  VideoFrame frame_;
  bool speechAsked_ = false;
  std::optional<ReadAloud> reader_;  // once there is a speech service
};

}  // namespace pc
