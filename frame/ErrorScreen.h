// The run-time error screen: a red band on the text screen naming the missing file or the error
// number; after a key the program starts the main menu afresh.
#pragma once

#include "pc/RuntimeError.h"
#include "program/Program.h"

namespace petalys {

// Shows the error and adds it to the program's record of errors shown.
void ErrorScreen(Program& p, const pc::RuntimeError& error);

}  // namespace petalys
