/*
 * Carries out the emulated PC's services over a backend that supplies time, input, display and
 * sound. A service such as print or line first passes checkpoint, then changes its state and marks
 * the picture changed; a later checkpoint or wait hands it to the backend. Polls and clock reads
 * use marks of recent activity to decide whether to sleep. A trap handler runs inside checkpoint
 * and may call services itself, so state read before a checkpoint may be stale after it. The run
 * ends by an exception thrown out of these calls.
 */
#include "pc/Machine.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "pc/IdleWait.h"
#include "pc/ImageBlock.h"
#include "pc/RuntimeError.h"

namespace pc {
namespace {

constexpr double kPresentInterval = 1.0 / 60.0;

[[noreturn]] void illegalCall(const char* what) { throw RuntimeError(kIllegalFunctionCall, what); }

}  // namespace

Machine::Machine(Backend& backend, CalendarTime startOfDay)
    : backend_(backend), clock_(startOfDay, backend.now()) {
  backend_.attachSound(sound_);
}

// The backend outlives the machine (the program's entry makes it first): a sound device's thread
// would otherwise go on rendering from the sound queue destroyed with the machine.
Machine::~Machine() { backend_.detachSound(); }

// ------------------------------------------------------------------ step boundaries

void Machine::checkpoint(bool idle) {
  // Input comes first so that a trap key pressed now can have its handler run in this same
  // checkpoint, and presenting comes last so that what the handler drew can be shown.
  takeInput();
  runDueTraps();
  // Idle callers such as timer and inkey leave the marks alone; if they set them, a loop that only
  // polls would count as work.
  if (!idle) {
    activitySincePoll_ = true;
    activitySinceClock_ = true;
  }
  presentIfChanged(false);
}

void Machine::takeInput() {
  events_.clear();
  backend_.pollInput(events_);
  // Typing a trap key only notes the press. Its handler runs later, in runDueTraps, because a
  // handler's own checkpoint would clear events_ under this loop.
  for (const InputEvent& e : events_) {
    if (e.kind == InputEvent::Kind::Quit) throw ProgramEnd{0};
    typeKey(e.key);
  }
}

void Machine::typeKey(Key key) {
  if (const auto trap = trapKeyOf(key)) {
    if (traps_.press(*trap, mode_ == ScreenMode::Text) != PressFate::Type) return;
  }
  keyboard_.push(key);
}

void Machine::runDueTraps() {
  // Handlers never nest: while one runs, the others wait (and are normally turned off by it).
  for (TrapKey k : kTrapKeys) {
    if (traps_.isRunning(k)) return;
  }
  // due is asked afresh after each run, since a handler may have switched traps or left a held
  // press to run again. A handler counts as work even when the caller is an idle poll.
  while (const auto due = traps_.due()) {
    activitySincePoll_ = true;
    activitySinceClock_ = true;
    traps_.run(*due);
  }
}

void Machine::presentIfChanged(bool atWait) {
  if (!changed_) return;
  const double now = backend_.now();
  // A program that draws without waiting is shown at a steady pace, counted from its last wait
  // too: a screen redrawn in reply to a key goes out whole, at the wait that follows it.
  const double since = std::max(lastPresent_, lastWaitEnd_);
  // Both times start at -1, so the first picture goes out without delay. With the last present at
  // 2.000 s and the last wake at 2.010 s, a change at 2.020 s is held until about 2.027 s;
  // changed_ stays set, so a later checkpoint tries again.
  if (!atWait && since >= 0 && now - since < kPresentInterval) return;
  backend_.present(presentedFrame(), atWait ? FrameKind::Finished : FrameKind::InProgress);
  changed_ = false;
  lastPresent_ = now;
}

void Machine::idleSleep(double deadline) {
  // The picture is presented before sleeping, or a stale one would stay up for the whole wait.
  // timer and sleepUntilTime read the time again afterwards rather than take the deadline as
  // reached. A negative time limit means none.
  presentIfChanged(true);
  backend_.sleepUntil(deadline);
  lastWaitEnd_ = backend_.now();
  if (timeLimit_ >= 0 && lastWaitEnd_ > timeLimit_) throw SessionEnd{true};
}

void Machine::sleepUntilTime(double deadline) {
  while (backend_.now() < deadline) {
    checkpoint(true);
    idleSleep(std::min(deadline, clock_.nextTickTime(backend_.now())));
  }
}

void Machine::keyboardFoundEmpty() {
  if (!script_) return;
  if (script_->finished()) {
    presentIfChanged(true);
    throw SessionEnd{};
  }
  for (const Key& k : script_->keyboardEmpty(backend_.now())) typeKey(k);
}

// ------------------------------------------------------------------ modes, colours, viewport

void Machine::screenGraphics() {
  checkpoint();
  // The mode is tested after the checkpoint, so a handler that switched it there is taken into
  // account.
  if (mode_ == ScreenMode::Graphics) return;
  mode_ = ScreenMode::Graphics;
  graphics_.clear();
  turtle_ = TurtleState{};
  cursorRow_ = cursorColumn_ = 1;
  pendingWrap_ = false;
  markChanged();
}

void Machine::screenText(int activePage, int visiblePage) {
  checkpoint();
  if (activePage < 0 || activePage >= kTextPages || visiblePage < 0 || visiblePage >= kTextPages) {
    illegalCall("no such text page");
  }
  // When already in text mode, only the pages change: text, colours and cursor are kept. The page
  // numbers were checked first, so a refused call alters neither mode nor pages.
  if (mode_ != ScreenMode::Text) {
    mode_ = ScreenMode::Text;
    text_.clearAll();
    foreground_ = 7;
    background_ = 0;
    border_ = 0;
    cursorRow_ = cursorColumn_ = 1;
    pendingWrap_ = false;
  }
  text_.setPages(activePage, visiblePage);
  markChanged();
}

void Machine::setTextLayout80x25() { checkpoint(); }

void Machine::color(int foreground, int background, int border) {
  checkpoint();
  if (mode_ != ScreenMode::Text) return;
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15 || border > 15) {
    illegalCall("colour out of range");
  }
  // Foregrounds 16 to 31 are accepted but lose their top bit: 30 is stored as 14.
  foreground_ = foreground & 15;
  background_ = background;
  if (border >= 0) border_ = border;
  markChanged();
}

void Machine::view(int x1, int y1, int x2, int y2, int fillColour, int borderColour) {
  checkpoint();
  if (mode_ != ScreenMode::Graphics) illegalCall("viewport in text mode");
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!GraphicsScreen::onScreen(x1, y1) || !GraphicsScreen::onScreen(x2, y2)) {
    illegalCall("viewport off the screen");
  }
  // The border is drawn between lifting the old viewport and setting the new one, as it lies one
  // pixel outside: a view of (10, 10) to (20, 20) gets a box from (9, 9) to (21, 21).
  graphics_.resetViewport();
  if (borderColour >= 0) graphics_.box(x1 - 1, y1 - 1, x2 + 1, y2 + 1, borderColour);
  graphics_.setViewport(Rect{x1, y1, x2, y2});
  if (fillColour >= 0) graphics_.clearViewport(fillColour);
  markChanged();
}

void Machine::viewReset() {
  checkpoint();
  graphics_.resetViewport();
}

void Machine::cls() {
  checkpoint();
  if (mode_ == ScreenMode::Graphics) {
    graphics_.clearViewport(0);
  } else {
    // The attribute byte has the background in its high four bits and the foreground in the low
    // four: foreground 7 on background 1 gives 1 * 16 + 7 = 23.
    text_.fillActive(static_cast<std::uint8_t>((background_ << 4) | foreground_));
  }
  cursorRow_ = cursorColumn_ = 1;
  pendingWrap_ = false;
  markChanged();
}

// ------------------------------------------------------------------ text

void Machine::locate(int row, int column) {
  checkpoint();
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) {
    illegalCall("text position off the screen");
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  pendingWrap_ = false;
}

void Machine::showCursor(bool visible) {
  checkpoint();
  cursorVisible_ = visible;
}

void Machine::newline() {
  pendingWrap_ = false;
  cursorColumn_ = 1;
  // A line end on row 24 scrolls instead of moving down. On row 25, which locate allows, it also
  // scrolls and brings the cursor back to row 24.
  if (cursorRow_ >= 24) {
    cursorRow_ = 24;
    if (mode_ == ScreenMode::Graphics) {
      graphics_.scrollTextWindow();
    } else {
      text_.scrollActive(static_cast<std::uint8_t>((background_ << 4) | foreground_));
    }
    markChanged();
  } else {
    ++cursorRow_;
  }
}

void Machine::writeCell(std::uint8_t code) {
  // The wrap after column 80 is put off until another character comes, so filling the last column
  // does not scroll by itself. Printing 80 characters from column 1 with a line end moves down one
  // row, not two, because newline clears the pending wrap.
  if (pendingWrap_) newline();
  if (mode_ == ScreenMode::Graphics) {
    graphics_.putGlyph(cursorRow_, cursorColumn_, glyph(code));
  } else {
    text_.at(text_.activePage(), cursorRow_, cursorColumn_) =
        TextCell{code, static_cast<std::uint8_t>((background_ << 4) | foreground_)};
  }
  markChanged();
  if (cursorColumn_ < kTextColumns) {
    ++cursorColumn_;
  } else {
    pendingWrap_ = true;
  }
}

void Machine::advanceCursor() {
  // Code 28: one cell right; past column 80 to the next row, except on the last row of the
  // text window, where the cursor stays on column 80.
  pendingWrap_ = false;
  if (cursorColumn_ < kTextColumns) {
    ++cursorColumn_;
  } else if (cursorRow_ < 24) {
    ++cursorRow_;
    cursorColumn_ = 1;
  }
}

void Machine::print(std::string_view cp437, bool lineEnd) {
  checkpoint();
  for (const char c : cp437) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code == 28) {
      advanceCursor();
    } else {
      writeCell(code);
    }
  }
  if (lineEnd) newline();
}

void Machine::xorGlyph(std::uint8_t code) {
  checkpoint();
  if (mode_ == ScreenMode::Graphics) {
    graphics_.xorGlyph(cursorRow_, cursorColumn_, glyph(code));
  } else {
    text_.at(text_.activePage(), cursorRow_, cursorColumn_).code = code;
  }
  markChanged();
}

// ------------------------------------------------------------------ graphics

void Machine::line(int x1, int y1, int x2, int y2, int colour) {
  checkpoint();
  if (mode_ != ScreenMode::Graphics) illegalCall("line in text mode");
  graphics_.line(x1, y1, x2, y2, colour);
  turtle_.x = x2;
  turtle_.y = y2;
  markChanged();
}

void Machine::box(int x1, int y1, int x2, int y2, int colour) {
  checkpoint();
  if (mode_ != ScreenMode::Graphics) illegalCall("box in text mode");
  graphics_.box(x1, y1, x2, y2, colour);
  turtle_.x = x2;
  turtle_.y = y2;
  markChanged();
}

void Machine::fillBox(int x1, int y1, int x2, int y2, int colour) {
  checkpoint();
  if (mode_ != ScreenMode::Graphics) illegalCall("box in text mode");
  graphics_.fillBox(x1, y1, x2, y2, colour);
  turtle_.x = x2;
  turtle_.y = y2;
  markChanged();
}

void Machine::pset(int x, int y, int colour) {
  checkpoint();
  if (mode_ != ScreenMode::Graphics) illegalCall("point in text mode");
  graphics_.plot(x, y, colour);
  turtle_.x = x;
  turtle_.y = y;
  turtle_.colour = colour;
  markChanged();
}

int Machine::point(int x, int y) const {
  return GraphicsScreen::onScreen(x, y) ? graphics_.pixel(x, y) : -1;
}

void Machine::draw(std::string_view commands, const TurtleVariables& variables) {
  checkpoint();
  if (mode_ != ScreenMode::Graphics) illegalCall("drawing in text mode");
  // Marked before the turtle runs, so that lines already drawn still get presented if the string
  // ends in an exception.
  markChanged();
  runTurtle(commands, turtle_, variables, [this](Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int colour) {
    graphics_.line(x1, y1, x2, y2, colour);
  });
}

std::size_t Machine::getImage(int x1, int y1, int x2, int y2, std::span<std::uint16_t> buffer) {
  checkpoint();
  if (mode_ != ScreenMode::Graphics) illegalCall("image in text mode");
  return saveImageBlock(graphics_, x1, y1, x2, y2, buffer);
}

void Machine::putImage(int x, int y, std::span<const std::uint16_t> buffer, PutMode mode) {
  checkpoint();
  if (mode_ != ScreenMode::Graphics) illegalCall("image in text mode");
  putImageBlock(graphics_, x, y, buffer, mode == PutMode::Inverted);
  markChanged();
}

DrawingState Machine::drawingState() const {
  return {turtle_, graphics_.viewport(), cursorRow_, cursorColumn_, pendingWrap_};
}

void Machine::restoreDrawingState(const DrawingState& state) {
  turtle_ = state.turtle;
  graphics_.setViewport(state.viewport);
  cursorRow_ = state.cursorRow;
  cursorColumn_ = state.cursorColumn;
  pendingWrap_ = state.pendingWrap;
}

// ------------------------------------------------------------------ keyboard

std::optional<Key> Machine::inkey() {
  checkpoint(true);
  if (auto key = keyboard_.pop()) {
    activitySincePoll_ = true;
    activitySinceClock_ = true;
    clockReadSincePoll_ = soundSincePoll_ = false;
    return key;
  }
  // Taking the mark here means the first empty poll after work reports that work, and a second in
  // a row reports none.
  const bool work = activitySincePoll_;
  activitySincePoll_ = false;
  const std::size_t before = keyboard_.size();
  keyboardFoundEmpty();
  // A key the script has just typed skips the sleep and is left for the next poll, not returned by
  // this one.
  if (keyboard_.size() == before) sleepAtEmptyPoll(work);
  clockReadSincePoll_ = soundSincePoll_ = false;
  return std::nullopt;
}

void Machine::waitForKey() {
  checkpoint(true);
  clockReadSincePoll_ = soundSincePoll_ = false;
  while (keyboard_.empty()) {
    keyboardFoundEmpty();
    if (!keyboard_.empty()) break;
    sleepAtEmptyPoll(false);
    checkpoint(true);
  }
}

void Machine::sleepAtEmptyPoll(bool workSincePoll) {
  PollFacts facts;
  facts.workSincePoll = workSincePoll;
  facts.clockRead = clockReadSincePoll_;
  facts.soundStarted = soundSincePoll_;
  facts.trapDue = traps_.due().has_value();
  facts.keysFromScript = script_ != nullptr;
  if (!workSincePoll && !script_) facts.tuneQueued = sound_.notesWaiting(backend_.now()) > 0;
  switch (idleSleepAt(facts)) {
    case IdleSleep::None:
      break;
    case IdleSleep::UntilTick:
      idleSleep(clock_.nextTickTime(backend_.now()));
      break;
    case IdleSleep::UntilInput:
      idleSleep(std::numeric_limits<double>::infinity());
      break;
  }
}

void Machine::flushKeyboard() {
  checkpoint();
  keyboard_.clear();
}

void Machine::setTrap(TrapKey key, bool on, std::function<void()> handler) {
  checkpoint();
  traps_.set(key, on, std::move(handler));
}

// ------------------------------------------------------------------ sound

void Machine::sound(double frequencyHz, double durationTicks) {
  checkpoint();
  if (frequencyHz < 0 || durationTicks < 0) illegalCall("bad sound");
  if (durationTicks == 0) return;
  addTone(frequencyHz, durationTicks / kTicksPerSecond);
}

void Machine::beep() {
  checkpoint();
  addTone(kBeepHz, kBeepSeconds);
}

void Machine::addTone(double frequencyHz, double durationSeconds) {
  soundSincePoll_ = true;
  const double start = sound_.addTone(backend_.now(), frequencyHz, durationSeconds);
  if (toneLog_.size() >= 4096) toneLog_.pop_front();
  toneLog_.push_back({start, frequencyHz, durationSeconds});
}

void Machine::play(std::string_view commands, const MusicVariables& variables) {
  checkpoint();
  // Parsing comes before queueing, so a refused string sounds nothing. The background setting is
  // read only afterwards, because MF or MB in the string itself may change it.
  const std::vector<MusicNote> notes = parseMusic(commands, music_, variables);
  soundSincePoll_ = true;
  const double end = sound_.addMusic(backend_.now(), notes);
  if (!music_.background) sleepUntilTime(end);
}

int Machine::playQueued() {
  checkpoint(true);
  // The answer changes as time passes, so asking counts as reading the clock.
  clockReadSincePoll_ = true;
  return sound_.notesWaiting(backend_.now());
}

// ------------------------------------------------------------------ clock

double Machine::timer() {
  checkpoint(true);
  clockReadSincePoll_ = true;
  double now = backend_.now();
  std::int64_t tick = clock_.ticksAt(now);
  // A second read in the same tick with no work between sleeps towards the next tick: a read in
  // tick 100 followed at once by another normally returns tick 101. The time is read again after
  // the sleep, not assumed from the deadline.
  if (tick == lastClockTick_ && !activitySinceClock_) {
    idleSleep(clock_.nextTickTime(now));
    now = backend_.now();
    tick = clock_.ticksAt(now);
  }
  lastClockTick_ = tick;
  activitySinceClock_ = false;
  return clock_.secondsSinceMidnight(now);
}

std::string Machine::timeString() {
  // Called for its pacing, not its value: a loop on the time string sleeps between ticks as one on
  // timer does.
  timer();
  return clock_.timeString(backend_.now());
}

std::string Machine::dateString() {
  checkpoint();
  clockReadSincePoll_ = true;
  return clock_.dateString(backend_.now());
}

void Machine::endProgram(int status) {
  // The throw leaves no further checkpoint to show the last picture, so it goes out now without
  // the pacing.
  presentIfChanged(true);
  throw ProgramEnd{status};
}

// ------------------------------------------------------------------ presentation

namespace {

// Graphics pixels are 0 or 1: white is palette index 15.
void drawGraphicsRow(VideoFrame& frame, const GraphicsScreen& screen, int y) {
  const std::size_t start = static_cast<std::size_t>(y) * kScreenWidth;
  const std::uint8_t* in = screen.pixels().data() + start;
  std::uint8_t* out = frame.pixels.data() + start;
  for (int x = 0; x < kScreenWidth; ++x) out[x] = static_cast<std::uint8_t>(in[x] * 15);
}

// Each glyph row is eight pixels at once: its bits widened to a byte mask choose the
// foreground's or the background's index.
void drawTextCell(VideoFrame& frame, int row, int column, const TextCell& cell) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
  const Glyph& g = glyph(cell.code);
  const std::uint64_t fg = kEveryByte * static_cast<std::uint64_t>(cell.foreground());
  const std::uint64_t bg = kEveryByte * static_cast<std::uint64_t>(cell.background());
  std::uint8_t* out = frame.pixels.data() + static_cast<std::size_t>(8 * (row - 1)) * kScreenWidth +
                      static_cast<std::size_t>(8 * (column - 1));
  for (int j = 0; j < 8; ++j, out += kScreenWidth) {
    std::uint64_t mask;
    // The bytes are copied in and out in the same order, and fg and bg repeat one byte, so the
    // pixels land in the same places whatever the machine's byte order. The multiplication cannot
    // carry between bytes, as each is at most 1.
    std::memcpy(&mask, kPixelsOfByte[g[j]].data(), 8);
    mask *= 0xFF;  // each byte 0 or 1 becomes 00 or FF
    const std::uint64_t eight = (fg & mask) | (bg & ~mask);
    std::memcpy(out, &eight, 8);
  }
}

}  // namespace

// Draws a new frame in full and leaves frame_ and the change marks alone, so a look at the screen
// does not disturb the next presentation.
VideoFrame Machine::renderFrame() const {
  VideoFrame frame;
  if (mode_ == ScreenMode::Graphics) {
    for (int y = 0; y < kScreenHeight; ++y) drawGraphicsRow(frame, graphics_, y);
    return frame;
  }
  frame.border = static_cast<std::uint8_t>(border_);
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      drawTextCell(frame, row, column, text_.visibleCell(row, column));
    }
  }
  return frame;
}

const VideoFrame& Machine::presentedFrame() {
  if (mode_ == ScreenMode::Graphics) {
    // After the other mode, frame_ holds the wrong picture and the row marks tell nothing about
    // that, so all rows are drawn.
    const bool whole = frameShows_ != FrameShows::Graphics;
    for (int y = 0; y < kScreenHeight; ++y) {
      if (whole || graphics_.rowChanged(y)) drawGraphicsRow(frame_, graphics_, y);
    }
    graphics_.forgetChanges();
    frame_.border = 0;
    frameShows_ = FrameShows::Graphics;
    return frame_;
  }
  static_assert(sizeof(TextCell) == 2, "a row of cells compares as bytes");
  const bool whole = frameShows_ != FrameShows::Text;
  for (int row = 1; row <= kTextRows; ++row) {
    const TextCell* cells = &text_.visibleCell(row, 1);  // the row's 80 cells, in order
    TextCell* drawn = frameCells_.data() + static_cast<std::size_t>(row - 1) * kTextColumns;
    if (!whole && std::memcmp(cells, drawn, kTextColumns * sizeof(TextCell)) == 0) continue;
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = cells[column - 1];
      TextCell& shown = drawn[column - 1];
      if (!whole && shown.code == cell.code && shown.attribute == cell.attribute) continue;
      // frameCells_ must follow frame_ cell by cell; a cell noted here but not drawn would be
      // skipped from then on while it stays the same.
      shown = cell;
      drawTextCell(frame_, row, column, cell);
    }
  }
  frame_.border = static_cast<std::uint8_t>(border_);
  frameShows_ = FrameShows::Text;
  return frame_;
}

}  // namespace pc
