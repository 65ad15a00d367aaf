// The lesson in a browser page: the PC's screen in a canvas, its keyboard (and the page's touch
// key bar), its speaker through Web Audio. The page's own side is page.js beside this file.
#pragma once

#include <functional>

#include "host/ProgressReport.h"
#include "host/ReadAloud.h"
#include "pc/Machine.h"

namespace pc::web {

// Runs `program` on the page's backend, and again each time the page's end card asks for it
// after the program ended; F5 says what `spokenText` makes of the screen. What the program
// reports reaching goes to the page's Module.progress (scorm.js), as does the lesson's end.
// Returns only when the program failed: the page shows why.
int runPage(const std::function<void(Machine&, ProgressReport&)>& program, const SpokenTextFunction& spokenText);

}  // namespace pc::web
