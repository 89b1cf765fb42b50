/*
 * Defers a callback by handing it to a detached coroutine that waits for the next frame before
 * calling it.
 */
#include "engine/device/device_post.h"

#include "engine/async/scheduler.h"
#include "engine/async/task.h"

namespace engine {

namespace {

// Taken by value so that the coroutine frame owns the callback while suspended; a reference could
// dangle by then.
Task<void> RunNextFrame(std::function<void()> callback) {
  co_await NextFrame();
  callback();
}

}  // namespace

void PostDeviceCallback(std::function<void()> callback) {
  RunNextFrame(std::move(callback)).Forget();
}

}  // namespace engine
