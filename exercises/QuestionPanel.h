// The left half of the exercise screen, in the constitution screen's frame: the flower cut open
// with an arrow on one of its parts, a definition of the glossary on a white card, or one
// picture of the lesson (a plant's flower, a corolla, an inflorescence).
#pragma once

#include <span>
#include <string_view>

#include "exercises/PictureCrop.h"
#include "exercises/RoundGenerator.h"
#include "lessons/PointerLines.h"
#include "program/PictureStore.h"
#include "program/Program.h"

namespace petalys {

// The inside of the frame, in screen pixels: what the panel may draw on.
inline constexpr int kPanelInsideX1 = 8, kPanelInsideY1 = 8, kPanelInsideX2 = 303, kPanelInsideY2 = 151;

// The part of a lesson picture a question shows, and how (the inflorescences as their page
// shows them, black on a white plate).
struct QuestionPicture {
  PictureFile file;
  PictureRect part;
  bool inverted;
};
QuestionPicture PictureOf(AnswerSet set, int subject);

// The white card of a definition, and how far its lines move from their place on the
// glossary's card.
inline constexpr int kCardX1 = 24, kCardY1 = 44, kCardX2 = 295, kCardY2 = 107;
inline constexpr int kCardRowShift = -7, kCardColumnShift = -10;

// Draws the frame and what question `q` shows in it.
void DrawQuestionPanel(Program& p, const Question& q);

// The pointer of a part as an arrow inside the frame: its lines cut at the frame's inside edge,
// and a head at the end it points to.
void DrawArrow(Program& p, std::span<const Segment> pointer);

}  // namespace petalys
