#include "engine/async/frame_registry.h"

#include <vector>

namespace engine {

FrameRegistry& FrameRegistry::Instance() {
  static FrameRegistry registry;
  return registry;
}

uint64_t FrameRegistry::Add(std::coroutine_handle<> frame) {
  uint64_t id = next_++;
  // A frame registers from its promise, before its body runs (tasks start eagerly).
  frames_.emplace(id, Entry{frame, nullptr, false, true, false});
  return id;
}

void FrameRegistry::Remove(uint64_t id) {
  frames_.erase(id);
}

void FrameRegistry::SetOwner(uint64_t id, const Object* owner, bool isRoutine) {
  auto it = frames_.find(id);
  if (it == frames_.end()) return;
  it->second.owner = owner;
  it->second.isRoutine = isRoutine;
}

bool FrameRegistry::IsAlive(uint64_t id) const {
  auto it = frames_.find(id);
  return it != frames_.end() && !it->second.doomed;
}

void FrameRegistry::Resume(uint64_t id, std::coroutine_handle<> frame) {
  if (!IsAlive(id)) return;
  Enter(id);
  frame.resume();
}

void FrameRegistry::Enter(uint64_t id) {
  auto it = frames_.find(id);
  if (it != frames_.end()) it->second.running = true;
}

bool FrameRegistry::Leave(uint64_t id) {
  auto it = frames_.find(id);
  if (it == frames_.end()) return false;
  it->second.running = false;
  return it->second.doomed;
}

void FrameRegistry::Stop(uint64_t id) {
  auto it = frames_.find(id);
  if (it == frames_.end()) return;
  if (it->second.running) {
    it->second.doomed = true;
    return;
  }
  auto frame = it->second.frame;
  frames_.erase(it);
  frame.destroy();
}

void FrameRegistry::StopOwnedBy(const Object* owner, bool routinesOnly) {
  if (!owner) return;
  std::vector<uint64_t> ids;
  for (auto& [id, e] : frames_)
    if (e.owner == owner && (!routinesOnly || e.isRoutine) && !e.doomed) ids.push_back(id);
  // Newest first: an inner frame goes before the frame that awaits it.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) Stop(*it);
}

void FrameRegistry::DestroyAll() {
  // Destroying a frame runs destructors that may stop further frames: take one at a time.
  while (!frames_.empty()) {
    auto it = std::prev(frames_.end());
    auto frame = it->second.frame;
    frames_.erase(it);
    frame.destroy();
  }
}

}  // namespace engine
