#include "frame/Booklet.h"

#include "frame/Handout.h"
#include "frame/ScreenBooklet.h"
#include "frame/ScreenCapture.h"
#include "host/pdf/PdfWriter.h"
#include "host/AtomicFile.h"

#include <sys/statvfs.h>

namespace petalys {

void writeBooklet(BookletForm form, const std::filesystem::path& pdf, const std::filesystem::path& pictureFolder,
                  const ProgramSetUp& setUp) {
  pc::checkOutputPath(pdf);  // before the pages are made, which takes a while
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
  // Written beside it and put in place whole: the file at `pdf` is the old one until then.
  pc::AtomicFile file(pdf);
  try {
    pc::pdf::writePdf(file.temporary(), document);
  } catch (const std::runtime_error& e) {
    // The writer names the file it was given, the temporary one: the reason is what follows.
    std::string reason = e.what();
    const std::string temporary = file.temporary().string() + ": ";
    const std::size_t at = reason.find(temporary);
    if (at == std::string::npos) throw;  // not about the file (the module cannot be loaded)
    reason.erase(0, at + temporary.size());
    // cairo says only that a write failed; a full disk is the common reason, so it is named.
    struct statvfs space {};
    if (::statvfs(file.temporary().parent_path().c_str(), &space) == 0 && space.f_bavail == 0) {
      reason += " (No space left on device)";
    }
    throw pc::OutputError(pc::outputErrorMessage(pdf, reason));
  }
  file.commit();
}

}  // namespace petalys
