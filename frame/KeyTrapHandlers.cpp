/*
 * Lets four keys interrupt the program with a screen of their own and then resume the drawing
 * underneath. ArmKeyTraps ties the keys to their handlers, and TrapOn and TrapOff do the switching
 * for it and for the handlers. The handlers share one buffer, Buffer::HotKeyScreen, so each keeps
 * the other three keys off while its screen shows: a second handler would overwrite the picture
 * the first has to put back.
 */
#include "frame/KeyTrapHandlers.h"

#include "program/LoadPicture.h"
#include "exercises/ExerciseScreen.h"
#include "glossary/GlossaryScreen.h"
#include "lessons/ContentsScreen.h"
#include "toolkit/ClockScreen.h"

namespace petalys {
namespace {

// The handler keeps a reference to p, so p must outlive every trap that can still fire.
void TrapOn(Program& p, pc::TrapKey key) {
  switch (key) {
    case pc::TrapKey::F1: p.pc.setTrap(key, true, [&p] { OnF1(p); }); break;
    case pc::TrapKey::F2: p.pc.setTrap(key, true, [&p] { OnF2(p); }); break;
    case pc::TrapKey::F10: p.pc.setTrap(key, true, [&p] { OnF10(p); }); break;
    case pc::TrapKey::F3: p.pc.setTrap(key, true, [&p] { OnF3(p); }); break;
  }
}

void TrapOff(Program& p, pc::TrapKey key) { p.pc.setTrap(key, false); }

// The interrupted code goes on drawing where it was: its turn angle, scale, current point,
// viewport and cursor are given back with its screen, however the handler ends.
class KeepDrawingState {
 public:
  // Declare it first in a handler: the state is then read before the screen is touched and given
  // back last, after RestoreScreen.
  explicit KeepDrawingState(Program& p) : p_(p), saved_(p.pc.drawingState()) {}
  ~KeepDrawingState() { p_.pc.restoreDrawingState(saved_); }
  KeepDrawingState(const KeepDrawingState&) = delete;
  KeepDrawingState& operator=(const KeepDrawingState&) = delete;

 private:
  Program& p_;
  pc::DrawingState saved_;
};

}  // namespace

// If ContentsScreen throws, the other three traps stay off until the main menu is drawn again and
// calls ArmKeyTraps. The same holds for the other handlers and their screens.
void OnF1(Program& p) {
  const KeepDrawingState keep(p);
  SaveScreen(p, Buffer::HotKeyScreen);
  TrapOff(p, pc::TrapKey::F2);
  TrapOff(p, pc::TrapKey::F10);
  TrapOff(p, pc::TrapKey::F3);
  ContentsScreen(p);
  // The graphics screen is selected first, since the saved picture goes back onto it.
  p.pc.screenGraphics();
  RestoreScreen(p, Buffer::HotKeyScreen);
  TrapOn(p, pc::TrapKey::F2);
  TrapOn(p, pc::TrapKey::F10);
  TrapOn(p, pc::TrapKey::F3);
}

void OnF2(Program& p) {
  const KeepDrawingState keep(p);
  SaveScreen(p, Buffer::HotKeyScreen);
  TrapOff(p, pc::TrapKey::F1);
  TrapOff(p, pc::TrapKey::F10);
  TrapOff(p, pc::TrapKey::F3);
  GlossaryScreen(p);
  TrapOn(p, pc::TrapKey::F1);
  TrapOn(p, pc::TrapKey::F10);
  TrapOn(p, pc::TrapKey::F3);
  p.pc.screenGraphics();
  RestoreScreen(p, Buffer::HotKeyScreen);
}

void OnF10(Program& p) {
  const KeepDrawingState keep(p);
  SaveScreen(p, Buffer::HotKeyScreen);
  TrapOff(p, pc::TrapKey::F1);
  TrapOff(p, pc::TrapKey::F2);
  TrapOff(p, pc::TrapKey::F3);
  ClockScreen(p);
  p.pc.screenGraphics();
  RestoreScreen(p, Buffer::HotKeyScreen);
  TrapOn(p, pc::TrapKey::F1);
  TrapOn(p, pc::TrapKey::F2);
  TrapOn(p, pc::TrapKey::F3);
}

// As the glossary's: the exercises stay on the graphics screen.
void OnF3(Program& p) {
  const KeepDrawingState keep(p);
  SaveScreen(p, Buffer::HotKeyScreen);
  TrapOff(p, pc::TrapKey::F1);
  TrapOff(p, pc::TrapKey::F2);
  TrapOff(p, pc::TrapKey::F10);
  ExerciseScreen(p);
  TrapOn(p, pc::TrapKey::F1);
  TrapOn(p, pc::TrapKey::F2);
  TrapOn(p, pc::TrapKey::F10);
  p.pc.screenGraphics();
  RestoreScreen(p, Buffer::HotKeyScreen);
}

void ArmKeyTraps(Program& p) {
  for (pc::TrapKey key : pc::kTrapKeys) {
    TrapOff(p, key);
    TrapOn(p, key);
  }
}

}  // namespace petalys
