// The lesson's screens and the keys that reach each from the start: the one list that the
// booklets, the gallery (petalys --list-screens) and the tests go by.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace petalys {

struct LessonScreen {
  std::string name;     // a short handle: the gallery's file name, what the tests ask for
  std::string section;  // the section the screen booklet files it under
  std::string caption;  // its caption in the screen booklet
  std::string keys;     // a headless session's keys from the start
  bool inBooklet;       // false: a state only the gallery shows (a highlight moved, an end)
};

// Every screen, in the lesson's order.
const std::vector<LessonScreen>& lessonScreens();

// The screen of that name; throws std::out_of_range naming it when there is none.
const LessonScreen& lessonScreen(std::string_view name);

// Whether the screen is one of the glossary's 40 cards.
inline bool isGlossaryCard(const LessonScreen& s) { return s.section == "LEXIQUE" && s.name != "glossary-open"; }

// The keys that reach the screen of that name.
inline const std::string& keysTo(std::string_view name) { return lessonScreen(name).keys; }

}  // namespace petalys
