// Reading the screen aloud (F5), beside the lesson: the backend takes the key before the PC's
// keyboard and shows every frame here too; the screen's text goes to a speech service.
// F5 again stops the reading, and so does a key the lesson acts on: a key for the lesson
// followed by a change of the screen. A key the lesson ignores lets the reading go on.
#pragma once

#include <string>
#include <utility>

#include "host/SpokenTextFunction.h"

#include "pc/Backend.h"

namespace pc {

// A speech service: says a text, replacing whatever it was saying; never blocks.
class SpeechSink {
 public:
  virtual ~SpeechSink() = default;
  virtual void speak(const std::string& utf8) = 0;
  virtual void stop() = 0;
  // Still saying the last text.
  virtual bool speaking() const = 0;
};

class ReadAloud {
 public:
  // `spoken` makes the text to say from the screen's cells.
  ReadAloud(SpeechSink& sink, SpokenTextFunction spoken) : sink_(sink), spoken_(std::move(spoken)) {}
  // The frame now on the screen.
  void shown(const VideoFrame& frame);
  // F5: reads the screen's text aloud, or stops a reading that goes on.
  void toggle();
  // A key went to the lesson.
  void keyForLesson();

 private:
  SpeechSink& sink_;
  SpokenTextFunction spoken_;
  VideoFrame screen_;
  bool keySinceChange_ = false;
};

}  // namespace pc
