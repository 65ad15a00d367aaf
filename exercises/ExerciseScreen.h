// The exercises of F3: rounds of ten questions on the lesson's drawings and glossary, each
// answered from a bar menu, then the score. Drawn over whatever was on the screen (the F3
// handler saves it and puts it back); returns when Esc is pressed, at any point.
#pragma once

#include <cstdint>
#include <string_view>

#include "exercises/RoundGenerator.h"
#include "program/Program.h"

namespace petalys {

// The question line of each kind (code page 437).
std::string_view QuestionText(const Question& q);

// The seed of the first round: the clock when the exercises open, so that a session started at
// a given time always gets the same round.
std::uint64_t ExerciseSeed(Program& p);

void ExerciseScreen(Program& p);

}  // namespace petalys
