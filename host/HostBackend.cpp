/*
 * Passes each frame to the display and the host's keys, and runs all timed work through service,
 * from both polling and sleeping.
 */
#include "host/HostBackend.h"

#include <algorithm>

namespace pc {

HostBackend::HostBackend(const HostParts& parts)
    : platform_(parts.platform),
      display_(parts.surface, parts.refreshSeconds),
      keys_(parts.services, parts.spokenText),
      input_(keys_),
      audio_(parts.audio) {}

void HostBackend::present(const VideoFrame& frame, FrameKind kind) {
  display_.present(frame, kind, now());
  // Given even when the display holds the frame back, so the keys act on the newest one.
  keys_.shown(frame);
}

void HostBackend::pollInput(std::vector<InputEvent>& events) {
  const double t = now();
  if (eventLooks_.due(t)) platform_.takeEvents(input_);
  service(t);
  input_.takeInto(events);
}

void HostBackend::service(double now) {
  platform_.service(now, input_);
  audio_.service(now);
  display_.service(now);
}

void HostBackend::sleepUntil(double deadline) {
  for (;;) {
    const double start = now();
    platform_.takeEvents(input_);
    eventLooks_.looked(start);
    service(start);
    // Tested after service, which may itself add key repeats; the events stay queued for
    // pollInput.
    if (input_.pending()) return;
    // Read again because service may have spent time drawing.
    const double t = now();
    if (t >= deadline) return;
    const double wake = std::min({deadline, platform_.nextTime(t), display_.nextTime(),
                                  audio_.nextTime()});
    platform_.waitForEvents(wake - t);
  }
}

}  // namespace pc
