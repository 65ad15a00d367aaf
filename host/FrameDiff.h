// What changed from one frame of the screen to the next: the one rectangle that holds every
// pixel that differs, so that a backend scales and sends only that part.
#pragma once

#include "pc/Backend.h"

namespace pc {

// Screen pixels x0..x1, y0..y1 (inclusive); empty when x1 < x0.
struct ScreenArea {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0 || y1 < y0; }
  // Grows to hold `other` too.
  void add(const ScreenArea& other);
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

ScreenArea changedArea(const VideoFrame& before, const VideoFrame& after);

}  // namespace pc
