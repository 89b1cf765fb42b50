#pragma once
// The add and remove sides of an event, as the game-facing records and interfaces expose
// their events: a caller can subscribe and unsubscribe but never raise. A view over an
// engine::Event owned elsewhere; use it at once, do not keep it beyond the event's owner.
#include <utility>

#include "engine/core/event.h"

template <class... Args>
class OrviaEvent {
 public:
  using Listener = typename engine::Event<Args...>::Listener;
  using Handle = typename engine::Event<Args...>::Handle;

  explicit OrviaEvent(engine::Event<Args...>& event) : event_(&event) {}

  // Adds a listener (duplicates allowed); keep the handle to remove it.
  Handle Add(Listener listener) { return event_->Add(std::move(listener)); }
  // False when the handle is not, or no longer, registered.
  bool Remove(Handle handle) { return event_->Remove(handle); }

 private:
  engine::Event<Args...>* event_;
};
