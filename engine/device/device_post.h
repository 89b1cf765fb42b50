#pragma once
// Delivery of a stand-in's callbacks on the main loop, never inside the call that caused
// them: a posted callback runs in the next frame, after the per-frame step, in the order
// posted. Callbacks still waiting when the runtime quits are dropped.
#include <functional>

namespace engine {

void PostDeviceCallback(std::function<void()> callback);

}  // namespace engine
