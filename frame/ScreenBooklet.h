// The screen booklet (--booklet-screens): a contents page, then one A4 page a screen with its
// section, its caption, the screen as it shows (sharp at 4:3) and its text below as real,
// searchable text; the outline lists the sections and their pages.
#pragma once

#include <vector>

#include "frame/ScreenCapture.h"
#include "host/pdf/PdfWriter.h"

namespace petalys {

// Where a page puts the screen, in points from the page's top left corner.
struct ScreenBookletLayout {
  static constexpr double kPictureLeft = 50, kPictureTop = 80;
  static constexpr double kPictureWidth = pc::pdf::kA4Width - 2 * kPictureLeft;
  static constexpr double kPictureHeight = kPictureWidth * 3 / 4;
};

// The booklet of these screens, in their order.
pc::pdf::Document composeScreenBooklet(const std::vector<const CapturedScreen*>& screens);

}  // namespace petalys
