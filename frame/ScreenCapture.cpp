/*
 * Runs the lesson in headless sessions to get still screens of it. A request by name returns the
 * kept capture, or plays that screen's keys to a new Program on a new machine and then takes the
 * frame, the text and the cells. The other path puts one picture file on a cleared graphics screen
 * and keeps nothing. Both start on the fixed morning and apply the set-up before the program
 * draws, and both report a failed capture as CaptureError.
 */
#include "frame/ScreenCapture.h"

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/KeyScript.h"
#include "pc/Machine.h"
#include "pc/RuntimeError.h"
#include "program/LoadPicture.h"
#include "program/Program.h"

namespace petalys {
namespace {

// A fixed morning, so that every booklet is the same.
constexpr pc::CalendarTime kMorning{2026, 3, 14, 9 * 3600.0};

// "/data/pisti2.des: not a picture file (error 54)": the file with its folder, and the error.
std::string describe(const std::filesystem::path& folder, int number, const std::string& what) {
  return (folder / what).string() + " (error " + std::to_string(number) + ")";
}

}  // namespace

ScreenCapture::ScreenCapture(std::filesystem::path pictureFolder, ProgramSetUp setUp)
    : pictures_(std::move(pictureFolder)), setUp_(std::move(setUp)) {}

const CapturedScreen& ScreenCapture::operator()(std::string_view name) {
  if (const auto it = taken_.find(name); it != taken_.end()) return *it->second;
  const LessonScreen& screen = lessonScreen(name);
  pc::KeyScript script = pc::KeyScript::parse(screen.keys);
  pc::HeadlessBackend backend;
  pc::Machine machine(backend, kMorning);
  machine.setKeySource(&script);
  machine.setTimeLimit(600);
  Program program(machine, pictures_);
  if (setUp_) setUp_(program);
  bool waiting = false;
  try {
    RunProgram(program);
  } catch (const pc::SessionEnd& end) {
    // A session that ends without timing out counts as stopped at the wanted screen; a time-out, a
    // program end or a plain return leaves waiting false.
    waiting = !end.timedOut;
  } catch (const pc::ProgramEnd&) {
  }
  // The program's own record says whether the error screen came up on the way.
  if (!program.errorsShown.empty()) {
    // A recorded error fails the capture even when waiting is true, so it is looked at first; the
    // earliest one is reported.
    const ShownError& e = program.errorsShown.front();
    throw CaptureError(describe(program.dataDir, e.number, e.file.empty() ? e.reason : e.file + ": " + e.reason) + ", on the way to the screen \"" +
                       screen.caption + "\"");
  }
  if (!waiting) {
    throw CaptureError("the screen \"" + screen.caption + "\" did not come (keys: " + screen.keys + ")");
  }
  auto captured = std::make_unique<CapturedScreen>();
  captured->screen = &screen;
  captured->frame = machine.renderFrame();
  captured->text = pc::readScreenText(machine);
  captured->cells = pc::readFrameCells(captured->frame);
  // Only a successful capture gets here, so a failed name runs again when next asked for. Map
  // entries stay put, so references given out earlier remain valid.
  return *taken_.emplace(std::string(name), std::move(captured)).first->second;
}

pc::VideoFrame ScreenCapture::picture(std::string_view file, int x, int y) {
  const PictureFile* found = nullptr;
  for (const PictureFile& f : kPictureFiles) {
    if (f.name == file) found = &f;
  }
  if (found == nullptr) throw CaptureError("no picture file named " + std::string(file));
  pc::HeadlessBackend backend;
  pc::Machine machine(backend, kMorning);
  Program program(machine, pictures_);
  if (setUp_) setUp_(program);
  try {
    machine.screenGraphics();
    machine.cls();
    LoadPicture(program, found->name, found->target);
    PutPicture(program, found->target, x, y);
  } catch (const pc::RuntimeError& e) {
    throw CaptureError(describe(program.dataDir, e.number(), e.what()));
  }
  return machine.renderFrame();
}

}  // namespace petalys
