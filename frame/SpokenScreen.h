// What F5 and --spoken say for a screen: the PC's reading of its cells, with the lesson's words
// as a French teacher says them. The program hands this one function to every backend.
#pragma once

#include <string>

#include "pc/ScreenReader.h"

namespace petalys {

std::string SpokenScreen(const pc::ScreenCells& cells);

}  // namespace petalys
