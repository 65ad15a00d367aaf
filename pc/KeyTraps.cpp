/*
 * Keeps the state of each trapped function key and runs its handler. A press is only recorded, as
 * pending or held; due then picks the first trap that is ready, and run executes it. The handler
 * is therefore called from run, not from press.
 */
#include "pc/KeyTraps.h"

namespace pc {

std::optional<TrapKey> trapKeyOf(Key key) {
  if (key == keys::kF1) return TrapKey::F1;
  if (key == keys::kF2) return TrapKey::F2;
  if (key == keys::kF10) return TrapKey::F10;
  if (key == keys::kF3) return TrapKey::F3;
  return std::nullopt;
}

void KeyTraps::set(TrapKey key, bool on, std::function<void()> handler) {
  Trap& t = trap(key);
  t.on = on;
  t.armedBefore = t.armedBefore || on;
  if (!on) {
    t.pending = false;
    t.held = false;
  }
  // An empty handler keeps the one set earlier, so a trap can be switched on or off alone.
  if (handler) t.handler = std::move(handler);
}

PressFate KeyTraps::press(TrapKey key, bool textScreenShowing) {
  Trap& t = trap(key);
  const PressFate fate = pressFate(t.armedBefore, t.on, t.running, textScreenShowing);
  switch (fate) {
    case PressFate::Type: break;
    case PressFate::Drop: break;
    // A flag, not a count: several held presses lead to one later run.
    case PressFate::Hold: t.held = true; break;
    case PressFate::Pend: t.pending = true; break;
  }
  return fate;
}

std::optional<TrapKey> KeyTraps::due() const {
  for (TrapKey key : kTrapKeys) {
    const Trap& t = trap(key);
    if (t.on && t.pending && !t.running && t.handler) return key;
  }
  return std::nullopt;
}

void KeyTraps::run(TrapKey key) {
  Trap& t = trap(key);
  struct RunningMark {
    Trap& t;
    explicit RunningMark(Trap& trap) : t(trap) {
      t.running = true;
      t.pending = false;
    }
    // Happens even when the handler throws. A held press becomes pending only if the trap is still
    // on.
    ~RunningMark() {
      t.running = false;
      if (t.held) {
        t.held = false;
        t.pending = t.on;
      }
    }
  } mark(t);
  const std::function<void()> handler = t.handler;  // a handler may re-arm its own trap
  if (observer_) observer_(key, false);
  handler();
  if (observer_) observer_(key, true);
}

}  // namespace pc
