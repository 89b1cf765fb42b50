#pragma once
// Frame-loop coroutines.
//
// Task<T> starts eagerly: calling a coroutine that returns Task<T> runs it up to its first
// wait. co_await on a finished task returns at once; an error raised inside the task is
// rethrown at the co_await. The frame owns itself and is freed when the body ends; the Task
// object is a shared handle to the result. A task whose error nobody observed logs it when
// the last handle goes away, so a fire-and-forget launch (Forget) never ends the program.
//
// A member coroutine of a component belongs to that component: it is destroyed, never
// resumed, once the component is destroyed. Component::StartCoroutine also stops it when the
// component is disabled.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/frame_registry.h"
#include "engine/core/log.h"

namespace engine {

class Object;

// The error an awaiter sees when the task it waits on was destroyed before finishing (its
// owner was destroyed, or the routine was stopped).
class TaskCancelled : public std::runtime_error {
 public:
  TaskCancelled() : std::runtime_error("task cancelled: its owner was destroyed") {}
};

namespace detail {

struct Continuation {
  std::coroutine_handle<> frame;
  uint64_t id = 0;
  explicit operator bool() const { return static_cast<bool>(frame); }
};

struct StateBase {
  std::exception_ptr error;
  bool done = false;
  bool observed = false;
  Continuation continuation;
  std::function<void()> onDone;  // used by non-coroutine waiters (Completion chains)

  bool cancelled = false;  // a cancellation nobody awaited is not worth a log line

  ~StateBase() {
    if (error && !observed && !cancelled) Log::Exception(error);
  }
  // Resumes whoever awaits; called once, after the result is stored.
  void Finish() {
    done = true;
    auto cont = std::exchange(continuation, {});
    auto hook = std::move(onDone);
    if (hook) hook();
    if (cont) FrameRegistry::Instance().Resume(cont.id, cont.frame);
  }
};

template <class T>
struct State : StateBase {
  std::optional<T> value;
  T Take() {
    observed = true;
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

template <>
struct State<void> : StateBase {
  void Take() {
    observed = true;
    if (error) std::rethrow_exception(error);
  }
};

// Resumes `cont` in the next frame's coroutine phase (defined with the scheduler).
void ResumeNextFrame(Continuation cont);

// Every promise of ours carries its registry id; awaiters use it to park the frame.
struct PromiseBase {
  uint64_t frameId = 0;
  const Object* owner = nullptr;
};

// Called by an awaiter's await_suspend. Returns false when the frame was doomed while it ran
// and has been destroyed: the awaiter must then not touch the frame or itself again.
template <class P>
bool Park(std::coroutine_handle<P> h) {
  static_assert(std::is_base_of_v<PromiseBase, P>, "await only from engine coroutines");
  uint64_t id = h.promise().frameId;
  if (FrameRegistry::Instance().Leave(id)) {
    FrameRegistry::Instance().Remove(id);
    h.destroy();
    return false;
  }
  return true;
}

template <class T>
struct StateAwaiter {
  std::shared_ptr<State<T>> state;
  uint64_t waiter = 0;

  bool await_ready() const noexcept { return state->done; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    // One waiter at a time: a second would silently take the first one's place.
    if (state->continuation && FrameRegistry::Instance().IsAlive(state->continuation.id))
      throw std::logic_error("a task is already awaited by another coroutine");
    waiter = h.promise().frameId;
    state->continuation = {h, waiter};
    if (!Park(h)) return;  // note: `this` is gone when Park destroyed the frame
  }
  decltype(auto) await_resume() {
    waiter = 0;
    return state->Take();
  }
  StateAwaiter(std::shared_ptr<State<T>> s) : state(std::move(s)) {}
  StateAwaiter(StateAwaiter&&) = default;
  ~StateAwaiter() {
    // The awaiting frame is being destroyed mid-wait: never resume it later.
    if (waiter && state && state->continuation.id == waiter) state->continuation = {};
  }
};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {

template <class T>
struct PromiseCommon : PromiseBase {
  std::shared_ptr<State<T>> state = std::make_shared<State<T>>();

  PromiseCommon() = default;
  // Member coroutines of an object (a component) belong to it. The owner is picked by
  // overload in the body, not by a constraint: a constraint would be checked (and cached)
  // while the class, or a lambda's closure, is still incomplete.
  template <class Self, class... Rest>
  PromiseCommon(Self& self, Rest&...) {
    owner = OwnerOf(&self);
  }
  static const Object* OwnerOf(const Object* o) { return o; }
  static const Object* OwnerOf(const void*) { return nullptr; }

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto state = h.promise().state;  // keep the result alive past the frame
      FrameRegistry::Instance().Leave(h.promise().frameId);
      state->done = true;  // before the frame goes, which would otherwise count as cancelled
      h.destroy();
      auto cont = std::exchange(state->continuation, {});
      auto hook = std::move(state->onDone);
      if (hook) hook();
      if (cont && FrameRegistry::Instance().IsAlive(cont.id)) {
        FrameRegistry::Instance().Enter(cont.id);
        return cont.frame;
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }
  ~PromiseCommon() {
    FrameRegistry::Instance().Remove(frameId);
    // Destroyed before its end: release the awaiter with TaskCancelled, one frame later, so
    // no code runs inside the destruction that cancelled this frame.
    if (!state->done) {
      state->error = std::make_exception_ptr(TaskCancelled());
      state->cancelled = true;
      state->done = true;
      auto cont = std::exchange(state->continuation, {});
      auto hook = std::move(state->onDone);
      if (hook) hook();
      if (cont) ResumeNextFrame(cont);
    }
  }
};

}  // namespace detail

template <class T>
class Task {
 public:
  struct promise_type : detail::PromiseCommon<T> {
    using detail::PromiseCommon<T>::PromiseCommon;
    Task get_return_object() {
      this->frameId = FrameRegistry::Instance().Add(
          std::coroutine_handle<promise_type>::from_promise(*this), this->owner);
      return Task(this->state, this->frameId);
    }
    template <class U>
    void return_value(U&& v) {
      this->state->value.emplace(std::forward<U>(v));
    }
  };

  Task() = default;
  explicit Task(std::shared_ptr<detail::State<T>> state, uint64_t frameId = 0)
      : state_(std::move(state)), frameId_(frameId) {}

  bool IsValid() const { return static_cast<bool>(state_); }
  bool IsDone() const { return state_ && state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error; }
  uint64_t FrameId() const { return frameId_; }
  // The result of a finished task (rethrows its error).
  decltype(auto) Result() const {
    if (!IsDone()) throw std::logic_error("task is not finished");
    return state_->Take();
  }
  // Drops the handle; an error of the task is logged instead of raised.
  void Forget() { state_.reset(); }

  detail::StateAwaiter<T> operator co_await() const {
    if (!state_) throw std::logic_error("await of an empty task");
    return detail::StateAwaiter<T>(state_);
  }

 private:
  std::shared_ptr<detail::State<T>> state_;
  uint64_t frameId_ = 0;
};

template <>
struct Task<void>::promise_type : detail::PromiseCommon<void> {
  using detail::PromiseCommon<void>::PromiseCommon;
  Task get_return_object() {
    this->frameId = FrameRegistry::Instance().Add(
        std::coroutine_handle<promise_type>::from_promise(*this), this->owner);
    return Task(this->state, this->frameId);
  }
  void return_void() {}
};

// A one-shot completion: the first SetResult / SetException wins; later ones are refused
// (TrySet* returns false, Set* throws std::logic_error). GetTask() may be awaited by one
// coroutine at a time, and again once finished.
template <class T = void>
class Completion {
 public:
  Completion() : state_(std::make_shared<detail::State<T>>()) {}

  template <class U = T>
  requires(!std::is_void_v<U>) bool TrySetResult(U value) {
    if (state_->done) return false;
    state_->value.emplace(std::move(value));
    state_->Finish();
    return true;
  }
  bool TrySetResult() requires std::is_void_v<T> {
    if (state_->done) return false;
    state_->Finish();
    return true;
  }
  template <class U = T>
  requires(!std::is_void_v<U>) void SetResult(U value) {
    if (!TrySetResult(std::move(value))) throw std::logic_error("completion already set");
  }
  void SetResult() requires std::is_void_v<T> {
    if (!TrySetResult()) throw std::logic_error("completion already set");
  }
  bool TrySetException(std::exception_ptr error) {
    if (state_->done) return false;
    state_->error = error;
    state_->Finish();
    return true;
  }
  bool IsDone() const { return state_->done; }
  Task<T> GetTask() const { return Task<T>(state_); }

 private:
  std::shared_ptr<detail::State<T>> state_;
};

template <class T>
Task<T> FromResult(T value) {
  co_return value;
}
inline Task<void> CompletedTask() {
  co_return;
}

}  // namespace engine
