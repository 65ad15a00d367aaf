// The handout (--booklet): what a teacher prints for a class, black on white on A4 pages. A
// cover with the contents; a page per topic of the lesson with its drawing labelled and its text
// (reading/HandoutPlan.h); the glossary as a lexicon in two columns; a worksheet on the parts of
// the flower; the teacher's page with the worksheet's answers and the notes on the original
// texts. Drawings are printed as line drawings, text as text: nothing of the screens' frames,
// key hints or unread cells.
#pragma once

#include <functional>
#include <string_view>

#include "frame/ScreenCapture.h"
#include "host/pdf/PdfWriter.h"

namespace petalys {

// The width of a text in a style, in points (pc::pdf::textWidth, or a stand-in in tests).
using TextMeasure = std::function<double(const pc::pdf::TextStyle&, std::string_view)>;

pc::pdf::Document composeHandout(ScreenCapture& capture, const TextMeasure& measure);

}  // namespace petalys
