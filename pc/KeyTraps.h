// The function-key traps (F1, F2, F10, F3): each on or off with a handler. A press while on runs the
// handler at the next step boundary; a press of a handler's own key while it runs is held and
// runs it again afterwards; a press while off is dropped, and turning a trap off drops what it
// held. Until a trap is first turned on, its key is an ordinary key for the keyboard buffer.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "pc/Keyboard.h"

namespace pc {

enum class TrapKey { F1, F2, F10, F3 };
inline constexpr std::array<TrapKey, 4> kTrapKeys = {TrapKey::F1, TrapKey::F2, TrapKey::F10,
                                                   TrapKey::F3};

std::optional<TrapKey> trapKeyOf(Key key);

// What becomes of a trap key's press, by the trap's state. Type: into the keyboard buffer.
enum class PressFate { Type, Drop, Hold, Pend };
constexpr PressFate pressFate(bool armedBefore, bool on, bool handlerRunning,
                              bool textScreenShowing) {
  if (!armedBefore) return PressFate::Type;
  if (!on) return PressFate::Drop;
  if (handlerRunning) return PressFate::Hold;
  // A handler saves the graphics screen, which a text screen (error, quit) does not offer.
  if (textScreenShowing) return PressFate::Drop;
  return PressFate::Pend;
}

class KeyTraps {
 public:
  void set(TrapKey key, bool on, std::function<void()> handler = {});
  bool isOn(TrapKey key) const { return trap(key).on; }
  bool isRunning(TrapKey key) const { return trap(key).running; }
  // Notes a press; returns Type when the key is an ordinary key instead.
  PressFate press(TrapKey key, bool textScreenShowing);
  // The first trap whose handler is due, if any.
  std::optional<TrapKey> due() const;
  // Runs a due handler; its running mark is cleared however the handler ends.
  void run(TrapKey key);
  // Told just before each handler runs (returned = false) and after it returns (true; not when
  // it ends by an exception): for checks that a handler gives back what it found.
  using Observer = std::function<void(TrapKey key, bool returned)>;
  void setObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  struct Trap {
    bool on = false;
    bool armedBefore = false;  // turned on at least once
    bool running = false;
    bool pending = false;
    bool held = false;
    std::function<void()> handler;
  };
  Trap& trap(TrapKey key) { return traps_[static_cast<std::size_t>(key)]; }
  const Trap& trap(TrapKey key) const { return traps_[static_cast<std::size_t>(key)]; }
  std::array<Trap, kTrapKeys.size()> traps_{};
  Observer observer_;
};

}  // namespace pc
