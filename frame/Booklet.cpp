#include "frame/Booklet.h"

#include "frame/Handout.h"
#include "frame/ScreenBooklet.h"
#include "frame/ScreenCapture.h"
#include "host/pdf/PdfWriter.h"

namespace petalys {

void writeBooklet(BookletForm form, const std::filesystem::path& pdf, const std::filesystem::path& pictureFolder,
                  const ProgramSetUp& setUp) {
  ScreenCapture capture(pictureFolder, setUp);
  pc::pdf::Document document;
  if (form == BookletForm::Screens) {
    std::vector<const CapturedScreen*> screens;
    for (const LessonScreen& s : lessonScreens()) {
      if (s.inBooklet) screens.push_back(&capture(s.name));
    }
    document = composeScreenBooklet(screens);
  } else {
    document = composeHandout(capture, pc::pdf::textWidth);
  }
  pc::pdf::writePdf(pdf, document);
}

}  // namespace petalys
