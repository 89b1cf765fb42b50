/*
 * Keeps posted callbacks in one process-wide list in posting order and runs the due ones from
 * Step. Post is PostAfter without a delay, and both return a ticket that Cancel can use while the
 * entry is still in the list. Tickets only grow, which lets Step tell entries that were there when
 * it began from those its callbacks add.
 */
#include "engine/device/device_dispatch.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

namespace {

struct Entry {
  DeviceDispatch::Ticket ticket = 0;
  DeviceTime base = DeviceTime::Real;
  double due = 0;
  bool delayed = false;
  // Separates an entry posted without an owner from one whose owner has expired; the weak pointer
  // alone is empty in both cases.
  bool hasOwner = false;
  std::weak_ptr<const Object> owner;
  DeviceDispatch::Callback callback;
};

struct Queue {
  std::vector<Entry> entries;  // in posting order
  DeviceDispatch::Ticket next = 1;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

// The weak pointer does not keep the owner alive. An owner that still exists but is dead or
// waiting for destruction counts as gone too.
bool OwnerGone(const Entry& entry) {
  if (!entry.hasOwner) return false;
  auto owner = entry.owner.lock();
  return !owner || !owner->IsAlive() || owner->IsDestroyPending();
}

}  // namespace

void DeviceDispatch::Install(Runtime& runtime) {
  Reset();
  runtime.AddSystem(FramePhase::EarlyUpdate, [] { Step(); });
}

void DeviceDispatch::Reset() {
  Queue& queue = TheQueue();
  // The ticket counter is left alone, so a ticket from before the Reset cannot match, and cancel,
  // a callback posted later.
  queue.entries.clear();
}

double DeviceDispatch::Now(DeviceTime base) {
  return base == DeviceTime::Real ? Time::RealtimeSinceStartup() : Time::UnscaledTime();
}

DeviceDispatch::Ticket DeviceDispatch::Post(Callback callback, const Object* owner) {
  return PostAfter(0, DeviceTime::Real, std::move(callback), owner);
}

DeviceDispatch::Ticket DeviceDispatch::PostAfter(double seconds, DeviceTime base, Callback callback,
                                                 const Object* owner) {
  Queue& queue = TheQueue();
  Entry entry;
  entry.ticket = queue.next++;
  entry.base = base;
  // Zero, negative and NaN delays all fail this test, so the entry is due at the next Step without
  // reading a clock.
  entry.delayed = seconds > 0;
  entry.due = entry.delayed ? Now(base) + seconds : 0;
  if (owner) {
    entry.hasOwner = true;
    entry.owner = owner->weak_from_this();
  }
  entry.callback = std::move(callback);
  queue.entries.push_back(std::move(entry));
  return queue.entries.back().ticket;
}

bool DeviceDispatch::Cancel(Ticket ticket) {
  auto& entries = TheQueue().entries;
  auto it = std::find_if(entries.begin(), entries.end(),
                         [ticket](const Entry& e) { return e.ticket == ticket; });
  if (it == entries.end()) return false;
  entries.erase(it);
  return true;
}

std::size_t DeviceDispatch::PendingCount() {
  return TheQueue().entries.size();
}

void DeviceDispatch::Step() {
  Queue& queue = TheQueue();
  // With next at 8 the limit is 7: a callback that posts ticket 8 during this Step leaves it for
  // the next one.
  const Ticket limit = queue.next - 1;  // later posts wait for the next Step
  // Entries are taken out one at a time, so a callback may post or cancel others freely.
  for (;;) {
    auto& entries = queue.entries;
    auto it = std::find_if(entries.begin(), entries.end(), [limit](const Entry& e) {
      // The small tolerance absorbs rounding in the clock: an entry due at 10.3 runs when the
      // reading is 10.2999999999 instead of waiting another frame.
      return e.ticket <= limit && (!e.delayed || Now(e.base) + 1e-9 >= e.due);
    });
    if (it == entries.end()) break;
    // Moved out and erased before it runs, because the callback may change the list and invalidate
    // the iterator. A callback that cancels its own ticket therefore gets false.
    Entry entry = std::move(*it);
    entries.erase(it);
    // Owners are checked only here, so an entry whose owner is gone still counts in PendingCount
    // until it comes due.
    if (OwnerGone(entry) || !entry.callback) continue;
    RunLogged(entry.callback);
  }
}

}  // namespace engine
