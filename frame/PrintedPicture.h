// A screen, or a part of it, made into the one-bit pictures of a PDF page.
#pragma once

#include <vector>

#include "host/pdf/PdfWriter.h"
#include "pc/Backend.h"
#include "reading/ScreenProse.h"

namespace petalys {

// The screen as it shows, over the rectangle of the page: its commonest colour as a filled box,
// then each other colour as a one-bit picture in that colour.
std::vector<pc::pdf::Item> screenAsShown(const pc::VideoFrame& frame, double x, double y, double width, double height);

// A drawing printed black on white, as a line drawing: white areas become paper with their
// edges inked, black lines across them stay ink, and a line one pixel thin drawn white on black
// becomes a single inked line. Pixels are white when their colour is not black. The result has
// the area's size, its bits set where ink goes; place it with x, y, width and height.
pc::pdf::Bitmap inkedDrawing(const pc::VideoFrame& frame, const PixelArea& area);

}  // namespace petalys
