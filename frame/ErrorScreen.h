// The run-time error screen: a red band on the text screen naming the missing file or the error
// number; after a key the program starts the main menu afresh.
#pragma once

#include "program/Program.h"

namespace petalys {

void ErrorScreen(Program& p, int errorNumber);

}  // namespace petalys
