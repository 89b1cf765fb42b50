#pragma once
// Frame-loop coroutines.
//
// Task<T> starts eagerly: calling a coroutine that returns Task<T> runs it up to its first
// wait. co_await on a finished task returns at once; an error raised inside the task is
// rethrown at the co_await. The frame owns itself and is freed when the body ends; the Task
// object is a shared handle to the result, and every read of a finished task (Result(), or
// a later co_await) gives the same value or rethrows the same error.
//
// Task is [[nodiscard]]: dropping one is a warning, so an error under -Werror. Where a launch
// is meant to run on its own, say so with Forget(). A task whose error nobody observed
// reports it when the last handle goes away, so a forgotten launch never ends the program.
//
// Ownership is stated by the call that starts a coroutine, never guessed from its parameters.
// A task started plainly has no owner: it runs to its end whatever becomes of the objects it
// was given, so it must reach them across a wait only through weak handles (Ref). An owner is
// attached with Component::Own (destroyed, never resumed, once the component is destroyed) or
// Component::StartCoroutine (also stopped when the component is disabled).
//
// This layer sits below the object model: it knows objects only as owner addresses, and the
// runtime installs the clock it reads and the log it reports to.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/frame_registry.h"

namespace engine {

// The error an awaiter sees when the task it waits on was destroyed before finishing (its
// owner was destroyed, or the routine was stopped).
class TaskCancelled : public std::runtime_error {
 public:
  TaskCancelled() : std::runtime_error("task cancelled: its owner was destroyed") {}
};

// Where an error that no reader observed goes; the runtime installs the log here. Without a
// handler the message goes to stderr.
using UnobservedErrorHandler = void (*)(std::exception_ptr error);
void SetUnobservedErrorHandler(UnobservedErrorHandler handler);

namespace detail {

void ReportUnobservedError(std::exception_ptr error);

struct Continuation {
  std::coroutine_handle<> frame;
  uint64_t id = 0;
  explicit operator bool() const { return static_cast<bool>(frame); }
};

struct StateBase {
  std::exception_ptr error;
  bool done = false;
  bool observed = false;
  bool cancelled = false;  // a cancellation nobody awaited is not worth a report
  Continuation continuation;

  ~StateBase() {
    if (error && !observed && !cancelled) ReportUnobservedError(error);
  }
  // The one completion step of every task and completion, once its value or error is stored:
  // marks it done and hands over the waiting frame. The caller resumes that frame the way its
  // context allows: at once, by symmetric transfer, or in the next frame.
  Continuation Complete() {
    done = true;
    return std::exchange(continuation, {});
  }
  void RethrowError() {
    observed = true;
    if (error) std::rethrow_exception(error);
  }
};

template <class T>
struct State : StateBase {
  std::optional<T> value;
  // A copy, so that the next reader gets the value too.
  T Read() {
    RethrowError();
    return *value;
  }
};

template <>
struct State<void> : StateBase {
  void Read() { RethrowError(); }
};

// Resumes `cont` at once, unless its frame was destroyed or doomed meanwhile.
inline void ResumeNow(Continuation cont) {
  if (cont) FrameRegistry::Instance().Resume(cont.id, cont.frame);
}
// Resumes `cont` in the next frame's coroutine phase (defined with the scheduler).
void ResumeNextFrame(Continuation cont);

// Every promise of ours carries its registry id; awaiters use it to park the frame.
struct PromiseBase {
  uint64_t frameId = 0;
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
    return state->Read();
  }
  StateAwaiter(std::shared_ptr<State<T>> s) : state(std::move(s)) {}
  StateAwaiter(StateAwaiter&&) = default;
  ~StateAwaiter() {
    // The awaiting frame is being destroyed mid-wait: never resume it later.
    if (waiter && state && state->continuation.id == waiter) state->continuation = {};
  }
};

template <class T>
struct PromiseCommon : PromiseBase {
  std::shared_ptr<State<T>> state = std::make_shared<State<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto state = h.promise().state;  // keep the result alive past the frame
      FrameRegistry::Instance().Leave(h.promise().frameId);
      Continuation cont = state->Complete();  // done before the frame goes: not a cancel
      h.destroy();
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
      ResumeNextFrame(state->Complete());
    }
  }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type;

  Task() = default;
  explicit Task(std::shared_ptr<detail::State<T>> state, uint64_t frameId = 0)
      : state_(std::move(state)), frameId_(frameId) {}

  bool IsValid() const { return static_cast<bool>(state_); }
  bool IsDone() const { return state_ && state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error; }
  uint64_t FrameId() const { return frameId_; }
  // The result of a finished task, the same at every read (rethrows its error).
  decltype(auto) Result() const {
    if (!IsDone()) throw std::logic_error("task is not finished");
    return state_->Read();
  }
  // Lets the task run on its own: drops this handle; an error of the task is reported
  // instead of raised.
  void Forget() { state_.reset(); }

  detail::StateAwaiter<T> operator co_await() const {
    if (!state_) throw std::logic_error("await of an empty task");
    return detail::StateAwaiter<T>(state_);
  }

 private:
  std::shared_ptr<detail::State<T>> state_;
  uint64_t frameId_ = 0;
};

template <class T>
struct Task<T>::promise_type : detail::PromiseCommon<T> {
  Task get_return_object() {
    this->frameId =
        FrameRegistry::Instance().Add(std::coroutine_handle<promise_type>::from_promise(*this));
    return Task(this->state, this->frameId);
  }
  template <class U>
  void return_value(U&& v) {
    this->state->value.emplace(std::forward<U>(v));
  }
};

template <>
struct Task<void>::promise_type : detail::PromiseCommon<void> {
  Task get_return_object() {
    this->frameId =
        FrameRegistry::Instance().Add(std::coroutine_handle<promise_type>::from_promise(*this));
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
    detail::ResumeNow(state_->Complete());
    return true;
  }
  bool TrySetResult() requires std::is_void_v<T> {
    if (state_->done) return false;
    detail::ResumeNow(state_->Complete());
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
    detail::ResumeNow(state_->Complete());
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
