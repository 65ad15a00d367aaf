// The lesson's screens as a booklet takes them: each from a headless session with the lesson's
// own pictures, reached by its keys (reading/LessonScreens.h), on a fixed morning so that every
// booklet is the same; and a picture put alone on an empty screen.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/Backend.h"
#include "pc/ScreenReader.h"
#include "program/Program.h"
#include "reading/LessonScreens.h"

namespace petalys {

struct CapturedScreen {
  const LessonScreen* screen = nullptr;
  pc::VideoFrame frame;
  std::vector<std::string> text;  // 25 lines of 80 cells (UTF-8, U+FFFD for a drawing)
  pc::ScreenCells cells;
};

// A screen that could not be taken: the lesson showed its error screen, or did not get there.
// The message names the screen, and the picture file with its error.
class CaptureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the booklet sets in each session's program state before it runs (the edition of the
// texts, say); nothing when empty.
using ProgramSetUp = std::function<void(Program&)>;

class ScreenCapture {
 public:
  explicit ScreenCapture(std::filesystem::path pictureFolder, ProgramSetUp setUp = {});

  // The screen of that name, taken the first time it is asked for. Throws CaptureError.
  const CapturedScreen& operator()(std::string_view name);

  // The picture file put as stored at (x, y) on an empty graphics screen. Throws CaptureError.
  pc::VideoFrame picture(std::string_view file, int x, int y);

 private:
  std::filesystem::path pictures_;
  ProgramSetUp setUp_;
  std::map<std::string, std::unique_ptr<CapturedScreen>, std::less<>> taken_;
};

}  // namespace petalys
