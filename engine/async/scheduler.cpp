/*
 * Parks waiting coroutine frames in a map keyed by rising tickets and resumes them in two phases
 * of the frame loop. The wait functions only build an entry; `Add` stamps it with the frame count
 * and phase when the coroutine suspends. Each phase first collects the due tickets, then removes
 * and resumes them one by one through `FrameRegistry`, so resumed code may add or cancel waits.
 */
#include "engine/async/scheduler.h"

#include <vector>

namespace engine {

Scheduler& Scheduler::Instance() {
  static Scheduler scheduler;
  return scheduler;
}

namespace {
Scheduler::TimeSource gTime;
}  // namespace

void Scheduler::SetTimeSource(TimeSource source) {
  gTime = source;
}

double Scheduler::Now(TimeKind kind) {
  return gTime.now ? gTime.now(kind) : 0;
}

long long Scheduler::FrameCount() {
  return gTime.frameCount ? gTime.frameCount() : 0;
}

uint64_t Scheduler::Add(Entry entry) {
  entry.frame0 = FrameCount();
  entry.inEndPhase = inEndPhase_;
  uint64_t ticket = next_++;
  entries_.emplace(ticket, std::move(entry));
  return ticket;
}

void Scheduler::Cancel(uint64_t ticket) {
  entries_.erase(ticket);
}

void Scheduler::ResumeUpdatePhase() {
  long long frame = FrameCount();
  std::vector<uint64_t> due;
  for (auto& [ticket, e] : entries_) {
    // A wait added in frame 7 is passed over until the count reads 8. Without a time source the
    // count stays 0 and nothing gets past this test.
    if (e.frame0 >= frame) continue;
    bool ready = false;
    switch (e.kind) {
      case Kind::NextFrame:
        ready = true;
        break;
      case Kind::Delay:
        ready = Now(e.timeKind) >= e.due;
        break;
      case Kind::Until:
        ready = e.predicate();
        break;
      case Kind::EndOfFrame:
        break;
    }
    if (ready) due.push_back(ticket);
  }
  for (auto ticket : due) {
    auto it = entries_.find(ticket);
    if (it == entries_.end()) continue;  // cancelled by an earlier resumption
    auto e = std::move(it->second);
    entries_.erase(it);
    FrameRegistry::Instance().Resume(e.frameId, e.frame);
  }
}

void Scheduler::ResumeEndOfFramePhase() {
  long long frame = FrameCount();
  std::vector<uint64_t> due;
  // A wait added while frame 5's end phase runs is held as long as the count reads 5; one added
  // earlier in frame 5 is due now.
  for (auto& [ticket, e] : entries_)
    if (e.kind == Kind::EndOfFrame && !(e.frame0 == frame && e.inEndPhase)) due.push_back(ticket);
  inEndPhase_ = true;
  for (auto ticket : due) {
    auto it = entries_.find(ticket);
    if (it == entries_.end()) continue;
    auto e = std::move(it->second);
    entries_.erase(it);
    FrameRegistry::Instance().Resume(e.frameId, e.frame);
  }
  inEndPhase_ = false;
}

namespace {
Scheduler::Entry MakeEntry(Scheduler::Kind kind) {
  Scheduler::Entry e;
  e.kind = kind;
  return e;
}
}  // namespace

void detail::ResumeNextFrame(Continuation cont) {
  if (!cont) return;
  Scheduler::Entry e = MakeEntry(Scheduler::Kind::NextFrame);
  e.frame = cont.frame;
  e.frameId = cont.id;
  // The ticket is dropped, so no awaiter cancels this entry. If the frame dies first, its id is
  // gone from the registry and `Resume` does nothing.
  Scheduler::Instance().Add(std::move(e));
}

detail::ScheduledAwaiter NextFrame() {
  return {MakeEntry(Scheduler::Kind::NextFrame)};
}

detail::ScheduledAwaiter EndOfFrame() {
  return {MakeEntry(Scheduler::Kind::EndOfFrame)};
}

detail::ScheduledAwaiter Delay(double seconds, TimeKind kind) {
  auto e = MakeEntry(Scheduler::Kind::Delay);
  e.timeKind = kind;
  // Counted from this call: 2 seconds asked at time 10 gives 12.
  e.due = Scheduler::Now(kind) + seconds;
  return {std::move(e)};
}

detail::ScheduledAwaiter WaitUntil(std::function<bool()> predicate) {
  // If it already holds, the awaiter reports ready and the coroutine never suspends.
  bool ready = predicate();
  auto e = MakeEntry(Scheduler::Kind::Until);
  e.predicate = std::move(predicate);
  return {std::move(e), ready};
}

detail::ScheduledAwaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace engine
