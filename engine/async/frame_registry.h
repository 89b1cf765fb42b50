#pragma once
// Bookkeeping of live coroutine frames. Every task and routine frame registers here, and the
// call that starts it may give it an owner, so that a destroyed owner's frames are destroyed
// instead of resumed on freed memory, routines stop with their component, and shutdown can
// destroy frames still suspended. Owners are known only by address: this layer sits below
// the object model.
//
// A frame asked to stop while it is running (for example a routine that disables its own
// component) is marked doomed and destroyed at its next suspension.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <map>

namespace engine {

class Object;

class FrameRegistry {
 public:
  static FrameRegistry& Instance();

  // Registers a new frame, without an owner.
  uint64_t Add(std::coroutine_handle<> frame);
  void Remove(uint64_t id);
  // Gives a registered frame its owner; a routine also stops when its owner is disabled.
  void SetOwner(uint64_t id, const Object* owner, bool isRoutine);
  bool IsAlive(uint64_t id) const;

  // Resumes a registered frame unless it was destroyed or doomed.
  void Resume(uint64_t id, std::coroutine_handle<> frame);
  void Enter(uint64_t id);
  // Called as a frame suspends; true when the frame is doomed and must be destroyed now.
  bool Leave(uint64_t id);

  // Stops the frames owned by `owner` (routines only when `routinesOnly`).
  void StopOwnedBy(const Object* owner, bool routinesOnly);
  void Stop(uint64_t id);
  // Destroys every frame still suspended, newest first.
  void DestroyAll();
  size_t Count() const { return frames_.size(); }

 private:
  struct Entry {
    std::coroutine_handle<> frame;
    const Object* owner;
    bool isRoutine = false;
    bool running = false;
    bool doomed = false;
  };
  std::map<uint64_t, Entry> frames_;
  uint64_t next_ = 1;
};

}  // namespace engine
