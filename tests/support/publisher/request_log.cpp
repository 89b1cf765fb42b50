/*
 * Keeps the received requests in arrival order in a bounded deque, guarded by one mutex. Add
 * stores a request as unanswered and returns its number, with which SetStatus later fills in the
 * answer. Changes wake WaitForAnswered, and the readers return copies that stay valid after the
 * lock is gone.
 */
#include "tests/support/publisher/request_log.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "tests/support/publisher/publisher_route.h"

namespace test_support {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because this form of std::equal reads as many characters of b as a
  // has. The casts are needed since std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// An empty result can also mean a header with an empty value; HasHeader tells the two apart.
std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameIgnoringCase(key, name)) return value;
  }
  return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return SameIgnoringCase(header.first, name); });
}

RequestLog::RequestLog(std::size_t capacity) : capacity_(capacity) {
  if (capacity_ == 0) throw std::invalid_argument("request log capacity must be at least 1");
}

std::uint64_t RequestLog::Add(RecordedRequest request) {
  std::lock_guard lock(mutex_);
  request.sequence = nextSequence_++;
  request.status = 0;
  entries_.push_back(std::move(request));
  // Capacity is at least 1, so the entry dropped is not the one just added: with capacity 2,
  // adding a third request leaves the second and third.
  if (entries_.size() > capacity_) entries_.pop_front();
  changed_.notify_all();
  return entries_.back().sequence;
}

// Does nothing to the entries when the request has already been dropped or cleared.
void RequestLog::SetStatus(std::uint64_t sequence, int status) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->sequence == sequence) {
      it->status = status;
      break;
    }
  }
  changed_.notify_all();
}

std::vector<RecordedRequest> RequestLog::All() const {
  std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

std::vector<RecordedRequest> RequestLog::For(std::string_view route) const {
  const Route wanted = Route::Parse(route);
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> out;
  for (const auto& entry : entries_) {
    if (wanted.Matches(entry.method, entry.path)) out.push_back(entry);
  }
  return out;
}

std::size_t RequestLog::Count(std::string_view route) const {
  const Route wanted = Route::Parse(route);
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [&](const RecordedRequest& entry) { return wanted.Matches(entry.method, entry.path); }));
}

// Counts just the entries still held, so a count above the capacity cannot be reached. The wait
// releases the mutex, letting Add and SetStatus proceed.
bool RequestLog::WaitForAnswered(std::string_view route, std::size_t count,
                                 std::chrono::milliseconds timeout) const {
  const Route wanted = Route::Parse(route);
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    return static_cast<std::size_t>(
               std::count_if(entries_.begin(), entries_.end(), [&](const RecordedRequest& entry) {
                 return entry.status != 0 && wanted.Matches(entry.method, entry.path);
               })) >= count;
  });
}

// Numbering goes on after a clear, so a late SetStatus for a cleared request cannot hit a new
// entry.
void RequestLog::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  changed_.notify_all();
}

}  // namespace test_support
