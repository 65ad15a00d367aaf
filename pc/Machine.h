// The emulated PC: the one object through which the program draws, prints, reads keys, sounds
// and reads the clock. It is the same for every backend.
//
// Every service call begins at a step boundary (checkpoint): input from the backend is taken in,
// a due key-trap handler runs, and the screen is presented when it changed. A poll that finds no
// key, or a clock read that finds the same tick, right after another such call, sleeps until the
// next tick or input: the program's polling loops never spin. A poll in a loop that reads no
// clock and starts no sound sleeps until input alone (pc/IdleWait.h).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/Backend.h"
#include "pc/GraphicsScreen.h"
#include "pc/KeySource.h"
#include "pc/KeyTraps.h"
#include "pc/Keyboard.h"
#include "pc/MusicString.h"
#include "pc/PcClock.h"
#include "pc/SoundQueue.h"
#include "pc/TextScreen.h"
#include "pc/Turtle.h"

namespace pc {

enum class ScreenMode { Text, Graphics };

// A tone the program sounded (key click, beep, clock tick), for checks of what was heard.
struct ToneRecord {
  double atSeconds;  // when it starts sounding, after the tones queued before it
  double frequencyHz;
  double durationSeconds;
};
enum class PutMode { Stored, Inverted };

// BEEP: 800 Hz for a quarter of a second.
inline constexpr double kBeepHz = 800.0;
inline constexpr double kBeepSeconds = 0.25;

// What the drawing services carry from one call to the next: the turtle (current point, colour,
// turn, scale), the viewport and the text cursor. A trap handler gives it back as it found it.
struct DrawingState {
  TurtleState turtle;
  Rect viewport;
  int cursorRow = 1;
  int cursorColumn = 1;
  bool pendingWrap = false;
};

class Machine {
 public:
  // startOfDay: the date and time of day at program time backend.now() when constructed.
  Machine(Backend& backend, CalendarTime startOfDay);
  ~Machine();  // takes the sound back from the backend before it goes
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // ---- modes and pages
  void screenGraphics();  // 640x200 two colours; no change when already on
  void screenText(int activePage = 0, int visiblePage = 0);  // 80x25; mode change clears
  void setTextLayout80x25();
  ScreenMode mode() const { return mode_; }

  // ---- colours (text mode) and viewport (graphics mode)
  void color(int foreground, int background, int border = -1);
  void view(int x1, int y1, int x2, int y2, int fillColour = -1, int borderColour = -1);
  void viewReset();
  void cls();  // clears the viewport (graphics) or the active page (text); cursor home

  // ---- text output
  void locate(int row, int column);  // error 5 off the screen
  void showCursor(bool visible);
  void print(std::string_view cp437, bool lineEnd = false);
  void printAt(int row, int column, std::string_view cp437) {
    locate(row, column);
    print(cp437);
  }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  // Exclusive-or of one glyph into the cell under the cursor; the cursor does not move.
  void xorGlyph(std::uint8_t code);

  // ---- graphics
  void line(int x1, int y1, int x2, int y2, int colour = 1);
  void box(int x1, int y1, int x2, int y2, int colour = 1);
  void fillBox(int x1, int y1, int x2, int y2, int colour = 1);
  void pset(int x, int y, int colour = 1);
  int point(int x, int y) const;
  void draw(std::string_view commands, const TurtleVariables& variables = {});
  // Saves the rectangle as an image block into buffer; returns the words used. Error 5 when
  // the rectangle is off the screen or the buffer too small.
  std::size_t getImage(int x1, int y1, int x2, int y2, std::span<std::uint16_t> buffer);
  // Puts an image block; error 5 when it does not fit on the screen at (x, y) or claims more
  // data than the buffer holds. Nothing is written then.
  void putImage(int x, int y, std::span<const std::uint16_t> buffer, PutMode mode);

  DrawingState drawingState() const;
  void restoreDrawingState(const DrawingState& state);

  // ---- keyboard
  std::optional<Key> inkey();      // poll: a key, or nothing
  void waitForKey();               // until a key is in the buffer (it is left there)
  void flushKeyboard();            // empty the type-ahead buffer
  void setTrap(TrapKey key, bool on, std::function<void()> handler = {});

  // ---- sound
  void sound(double frequencyHz, double durationTicks);
  void beep();
  void play(std::string_view commands, const MusicVariables& variables = {});
  int playQueued();  // tune notes still waiting in the background queue

  // ---- clock
  double timer();               // seconds since midnight, in PC clock ticks
  std::string timeString();     // "hh:mm:ss"
  std::string dateString();     // "mm-dd-yyyy"

  // ---- program end
  [[noreturn]] void endProgram(int status);

  // ---- for backends, sessions and tests (no step boundary)
  const GraphicsScreen& graphics() const { return graphics_; }
  const TextScreen& text() const { return text_; }
  VideoFrame renderFrame() const;
  SoundQueue& soundQueue() { return sound_; }
  // The tones (sound and beep calls) of the run, oldest first; the last 4096 are kept.
  const std::deque<ToneRecord>& toneLog() const { return toneLog_; }
  KeyTraps& traps() { return traps_; }
  void setKeySource(KeySource* script) { script_ = script; }
  void setTimeLimit(double programSeconds) { timeLimit_ = programSeconds; }
  double programTime() { return backend_.now(); }
  // Types a key as if pressed now (a trap key goes to its trap once that was first turned on).
  void typeKey(Key key);

 private:
  void checkpoint(bool idle = false);
  void takeInput();
  void runDueTraps();
  // atWait: the program waits now (for a key or for time), so the frame is finished.
  void presentIfChanged(bool atWait);
  // The screen as it looks now, drawn into frame_ over the last picture: only the graphics rows
  // written since, or the text cells that differ from the ones it shows, are drawn again.
  const VideoFrame& presentedFrame();
  void idleSleep(double deadline);
  void keyboardFoundEmpty();
  void sleepAtEmptyPoll(bool workSincePoll);
  void markChanged() { changed_ = true; }
  void newline();
  void advanceCursor();
  void writeCell(std::uint8_t code);
  void sleepUntilTime(double deadline);
  void addTone(double frequencyHz, double durationSeconds);

  Backend& backend_;
  PcClock clock_;
  GraphicsScreen graphics_;
  TextScreen text_;
  TurtleState turtle_;
  KeyboardBuffer keyboard_;
  KeyTraps traps_;
  SoundQueue sound_;
  MusicState music_;
  KeySource* script_ = nullptr;
  std::vector<InputEvent> events_;
  std::deque<ToneRecord> toneLog_;

  ScreenMode mode_ = ScreenMode::Text;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool pendingWrap_ = false;
  bool cursorVisible_ = false;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;

  enum class FrameShows { Nothing, Graphics, Text };
  VideoFrame frame_;
  FrameShows frameShows_ = FrameShows::Nothing;
  TextScreen::Page frameCells_{};  // the cells frame_ shows, when it shows text

  bool changed_ = true;
  double lastPresent_ = -1;
  double lastWaitEnd_ = -1;  // when the program last woke from a wait
  bool activitySincePoll_ = true;
  bool activitySinceClock_ = true;
  bool clockReadSincePoll_ = false;  // for the choice of how long an empty poll sleeps
  bool soundSincePoll_ = false;
  std::int64_t lastClockTick_ = -1;
  double timeLimit_ = -1;
};

}  // namespace pc
