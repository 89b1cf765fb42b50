#pragma once
// Runs a function when a scope ends, also when a coroutine frame is destroyed mid-wait (its
// owner destroyed, or the runtime quitting).
namespace Orvia::SDK {

template <class F>
struct OnExit {
  F fn;
  ~OnExit() { fn(); }
};
template <class F>
OnExit(F) -> OnExit<F>;

}  // namespace Orvia::SDK
