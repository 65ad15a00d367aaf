#include "host/HostDisplay.h"

#include "host/Letterbox.h"

namespace pc {

void HostDisplay::present(const VideoFrame& frame, FrameKind kind, double now) {
  unshown_.add(changedArea(frame_, frame));
  // Only the first frame and a new border need all of the output afresh.
  if (!haveFrame_ || frame.border != frame_.border) redrawAll_ = true;
  frame_ = frame;
  haveFrame_ = true;
  if (surfaceLost_) return;
  if (redrawAll_ || kind == FrameKind::Finished || now - lastShow_ >= refreshSeconds_) show(now);
}

void HostDisplay::service(double now) {
  if (surfaceLost_) return;
  if (redrawAll_ || (!unshown_.empty() && now - lastShow_ >= refreshSeconds_)) show(now);
}

double HostDisplay::nextTime() const {
  if (surfaceLost_ || unshown_.empty()) return std::numeric_limits<double>::infinity();
  return lastShow_ + refreshSeconds_;
}

void HostDisplay::show(double now) {
  const bool programFrame = !unshown_.empty();
  const std::optional<OutputSize> size = surface_.size();
  if (!size) {
    // Drawn afresh once the window is back.
    surfaceLost_ = true;
    redrawAll_ = true;
    unshown_ = {};
    return;
  }
  if (*size != output_) redrawAll_ = true;
  OutputRect drawn, shown;
  if (redrawAll_) {
    scaler_.configure(size->w, size->h);
    output_ = *size;
    for (const OutputRect& bar : letterboxBars(output_, scaler_.picture())) {
      if (!bar.empty()) surface_.fill(bar, borderColour(frame_));
    }
    drawn = scaler_.picture();
    shown = {0, 0, output_.w, output_.h};
  } else if (!unshown_.empty()) {
    drawn = shown = scaler_.outputArea(unshown_.x0, unshown_.y0, unshown_.x1, unshown_.y1);
  }
  unshown_ = {};
  redrawAll_ = false;
  // Only the program's own frames set the pace; a redraw after the window was exposed does not
  // hold the next frame back.
  if (programFrame) lastShow_ = now;
  if (shown.empty()) return;
  if (!drawn.empty()) {
    surface_.put(drawn, [this](const OutputRect& strip, std::uint32_t* pixels, int pitch,
                               const PixelLayout& layout) {
      scaler_.draw(frame_, strip, pixels, pitch, layout, strip.x, strip.y);
    });
  }
  surface_.flush(shown, haveFrame_ ? &frame_ : nullptr);
}

}  // namespace pc
