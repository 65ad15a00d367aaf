// The desktop's speech service, speech-dispatcher, loaded when first asked for so that the
// lesson runs where it is not installed.
#pragma once

#include <memory>
#include <string>

#include "host/ReadAloud.h"

namespace pc::sdl {

// The speech service in French, or null (with why in one line) when the library is missing.
// Connecting to the service happens on a thread of its own: nothing here blocks the lesson.
std::unique_ptr<SpeechSink> openSpeechDispatcher(std::string& whyNot);

}  // namespace pc::sdl
