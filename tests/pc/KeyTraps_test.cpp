#include <gtest/gtest.h>

#include <string>

#include "pc/KeyTraps.h"
#include "tests/support/TestSession.h"

namespace {

using testing_support::Pc;

TEST(KeyTraps, PressFateTable) {
  struct Case {
    bool armedBefore, on, running, textScreen;
    pc::PressFate fate;
  };
  const Case cases[] = {
      // Never turned on yet (the title, an error screen before the main menu): an ordinary key.
      {false, false, false, false, pc::PressFate::Type}, {false, false, false, true, pc::PressFate::Type},
      {true, false, false, false, pc::PressFate::Drop},  {true, false, true, false, pc::PressFate::Drop},
      {true, false, false, true, pc::PressFate::Drop},
      {true, true, true, false, pc::PressFate::Hold},    {true, true, true, true, pc::PressFate::Hold},
      {true, true, false, true, pc::PressFate::Drop},    {true, true, false, false, pc::PressFate::Pend},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::pressFate(c.armedBefore, c.on, c.running, c.textScreen), c.fate)
        << c.armedBefore << c.on << c.running << c.textScreen;
  }
}

// The handler runs at the next service call after the press, inside whatever the program does.
TEST(KeyTraps, HandlerRunsAtTheNextServiceCall) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  std::string log;
  m.setTrap(pc::TrapKey::F2, true, [&] { log += "[F2]"; });
  m.typeKey(pc::keys::kF2);
  log += "typed ";
  m.pset(1, 1);  // a drawing call is a step boundary
  log += "drawn ";
  m.pset(2, 2);
  EXPECT_EQ(log, "typed [F2]drawn ");
  pc.run([&] { EXPECT_FALSE(m.inkey()); });  // the key never reaches the buffer
}

TEST(KeyTraps, OwnKeyIsHeldDuringTheHandlerOthersAreDroppedWhenOff) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  int f1Runs = 0, f2Runs = 0;
  m.setTrap(pc::TrapKey::F2, true, [&] { ++f2Runs; });
  m.setTrap(pc::TrapKey::F1, true, [&] {
    ++f1Runs;
    if (f1Runs == 1) {
      m.setTrap(pc::TrapKey::F2, false);
      m.typeKey(pc::keys::kF1);  // own key: held
      m.typeKey(pc::keys::kF2);  // trap off: dropped
      m.pset(0, 0);              // no nested run here
      EXPECT_EQ(f1Runs, 1);
      m.setTrap(pc::TrapKey::F2, true);
    }
  });
  m.typeKey(pc::keys::kF1);
  m.pset(3, 3);
  EXPECT_EQ(f1Runs, 2);  // ran again once it had returned
  EXPECT_EQ(f2Runs, 0);
  m.pset(4, 4);
  EXPECT_EQ(f1Runs, 2);
}

TEST(KeyTraps, TrapKeysAreOrdinaryKeysUntilTheirTrapIsFirstTurnedOn) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  int runs = 0;
  m.setTrap(pc::TrapKey::F2, false, [&] { ++runs; });  // off but never on: still ordinary
  for (const pc::Key key : {pc::keys::kF1, pc::keys::kF2, pc::keys::kF3, pc::keys::kF10}) {
    m.typeKey(key);
    const auto got = m.inkey();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, key);
  }
  // Turned on, then off again: dropped.
  m.setTrap(pc::TrapKey::F2, true);
  m.setTrap(pc::TrapKey::F2, false);
  m.typeKey(pc::keys::kF2);
  m.typeKey(pc::keys::kF1);
  const auto got = m.inkey();
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, pc::keys::kF1);
  EXPECT_EQ(runs, 0);
  pc.run([&] { EXPECT_FALSE(m.inkey()); });
}

TEST(KeyTraps, TurningATrapOffDropsItsWaitingPress) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  int runs = 0;
  m.setTrap(pc::TrapKey::F10, true, [&] { ++runs; });
  m.typeKey(pc::keys::kF10);
  m.traps().set(pc::TrapKey::F10, false);  // directly, before any step boundary
  m.setTrap(pc::TrapKey::F10, true);
  m.pset(1, 1);
  EXPECT_EQ(runs, 0);
}

TEST(KeyTraps, RunningMarkIsClearedWhenTheHandlerThrows) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  int runs = 0;
  m.setTrap(pc::TrapKey::F1, true, [&] {
    ++runs;
    throw std::runtime_error("abandoned");
  });
  m.typeKey(pc::keys::kF1);
  EXPECT_THROW(m.pset(1, 1), std::runtime_error);
  EXPECT_FALSE(m.traps().isRunning(pc::TrapKey::F1));
  m.typeKey(pc::keys::kF1);
  EXPECT_THROW(m.pset(1, 1), std::runtime_error);
  EXPECT_EQ(runs, 2);
}

TEST(KeyTraps, ScriptedKeysAreTypedWhenTheProgramFindsTheBufferEmpty) {
  Pc pc("a Enter,Down");
  auto& m = pc.machine;
  std::string seen;
  const bool ended = pc.run([&] {
    for (;;) {
      if (const auto k = m.inkey()) seen += std::to_string(k->lastChar()) + " ";
    }
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(seen, "97 13 80 ");
  // Flushing does not take keys from the typist.
  Pc flush("x y");
  std::string got;
  flush.run([&] {
    flush.machine.waitForKey();
    flush.machine.flushKeyboard();
    for (;;) {
      if (const auto k = flush.machine.inkey()) got += static_cast<char>(k->lastChar());
    }
  });
  EXPECT_EQ(got, "y");
  // Typed at once, 16 keys: the type-ahead buffer holds 15, the 16th is lost; the next key of
  // the typist comes after them.
  Pc burst("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p q");
  std::string kept;
  burst.run([&] {
    for (;;) {
      if (const auto k = burst.machine.inkey()) kept += static_cast<char>(k->lastChar());
    }
  });
  EXPECT_EQ(kept, "abcdefghijklmnoq");
}

}  // namespace
