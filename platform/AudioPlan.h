// Keeping the speaker's samples flowing to the sound device with a short, steady queue.
//
// The main thread renders the speaker timeline up to the program's "now" and queues the samples
// on the device, which plays them a little later. Rendering never runs ahead of the program, so
// a tone that starts now is never cut; the queue is kept near kTarget so that the delay stays
// short and steady, and note lengths follow the program's clock, not the device's.
#pragma once

#include <cstddef>

namespace pc {

struct AudioQueueLimits {
  double target = 0.020;  // seconds queued right after a render
  double low = 0.006;     // below this the device ran dry: silence tops the queue up to target
  double high = 0.032;    // above this the delay has grown: skip ahead back to target
};

struct RenderPlan {
  bool jump = false;  // move the render position to jumpTo first
  double jumpTo = 0;
  std::size_t silence = 0;  // then queue this many zero samples
  std::size_t samples = 0;  // then render this many samples of the timeline
};

// now and renderPosition in program seconds; queuedSeconds: samples waiting on the device.
RenderPlan planRender(double now, double renderPosition, double queuedSeconds, int sampleRateHz,
                      const AudioQueueLimits& limits = {});

}  // namespace pc
