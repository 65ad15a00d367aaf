#include "frame/ErrorScreen.h"
#include "frame/MainMenu.h"
#include "program/Program.h"
#include "lessons/TitleSequence.h"
#include "pc/RuntimeError.h"

namespace petalys {

void RunProgram(Program& p) {
  p.pc.screenGraphics();
  // The picture store was taken when the program state was made; no group is loaded yet.
  for (int flag = 1; flag <= 10; ++flag) p.store.loadedFlag(flag) = 0;
  // From here on, a failing operation abandons what was running and shows the error screen,
  // then the main menu starts afresh.
  try {
    TitleSequence(p);
  } catch (const pc::RuntimeError& e) {
    ErrorScreen(p, e.number(), errorReason(p, e));
  }
  for (;;) {
    try {
      MainMenu(p);
    } catch (const pc::RuntimeError& e) {
      ErrorScreen(p, e.number(), errorReason(p, e));
    }
  }
}

}  // namespace petalys
