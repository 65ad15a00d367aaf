// What a backend reads a screen's cells aloud as (F5, and the headless session's --spoken). The
// program above the backends hands them its own: the text of the screen as the lesson says it.
#pragma once

#include <functional>
#include <string>

#include "pc/ScreenReader.h"

namespace pc {

using SpokenTextFunction = std::function<std::string(const ScreenCells&)>;

}  // namespace pc
