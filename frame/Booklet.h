// The printable booklets, A4 PDF files made from the lesson's own screens:
//   the handout (--booklet): what a teacher prints for a class, black on white;
//   the screen booklet (--booklet-screens): every screen and card as it shows, in the lesson's
//   order, with its text.
#pragma once

#include <filesystem>

#include "frame/ScreenCapture.h"

#include "program/Edition.h"

namespace petalys {

enum class BookletForm { Handout, Screens };

// Writes the booklet. Throws std::runtime_error, with nothing written, when a screen cannot be
// taken (the lesson showed its error screen: the message names the file and its error) or the
// file cannot be written. setUp is applied to the program state of every session the booklet
// runs, so that its pages show what the lesson would show with the same state.
void writeBooklet(BookletForm form, const std::filesystem::path& pdf, const std::filesystem::path& pictureFolder,
                  const ProgramSetUp& setUp = {});

}  // namespace petalys
