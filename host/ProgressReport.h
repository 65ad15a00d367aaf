// What the pupil did, as the program tells it to whoever keeps a record (the scripted session's
// --report file, the page's learning platform): a part of the lesson reached, an exercise round
// finished. The names are the lesson's own menu entries, so no backend needs to know the screens.
#pragma once

#include <string>

namespace pc {

class ProgressReport {
 public:
  virtual ~ProgressReport() = default;
  // A section of the main menu opened (`page` empty), or a page within it; UTF-8 names.
  virtual void reached(const std::string& section, const std::string& page) = 0;
  // An exercise round gone through to its score: `score` right answers out of `total`.
  virtual void roundFinished(int score, int total) = 0;
};

}  // namespace pc
