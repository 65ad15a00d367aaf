/*
 * Reads the cells with spokenText, then passes that text through AsSpoken.
 */
#include "frame/SpokenScreen.h"

#include "reading/SpokenText.h"
#include "reading/SpokenWords.h"

namespace petalys {

std::string SpokenScreen(const pc::ScreenCells& cells) { return AsSpoken(pc::spokenText(cells)); }

}  // namespace petalys
