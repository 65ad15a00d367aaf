#include "platform/AudioPlan.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {

// Whole samples in a span; a span of exactly k samples gives k despite rounding in the times.
std::size_t samplesIn(double seconds, int rate) {
  return seconds > 0 ? static_cast<std::size_t>(std::floor(seconds * rate + 1e-6)) : 0;
}

}  // namespace

RenderPlan planRender(double now, double renderPosition, double queuedSeconds, int sampleRateHz,
                      const AudioQueueLimits& limits) {
  RenderPlan plan;
  if (sampleRateHz <= 0) return plan;
  queuedSeconds = std::max(queuedSeconds, 0.0);
  double from = renderPosition;
  const double level = queuedSeconds + (now - from);
  if (level > limits.high || from > now) {
    // Too far behind (the program stalled, or nothing was rendered through a silence), or the
    // position is somehow ahead: what is older than the target delay would play late, skip it.
    from = now - std::max(0.0, limits.target - queuedSeconds);
    plan.jump = true;
    plan.jumpTo = from;
  } else if (level < limits.low) {
    plan.silence = samplesIn(limits.target - level, sampleRateHz);
  }
  plan.samples = samplesIn(now - from, sampleRateHz);
  return plan;
}

}  // namespace pc
