/*
 * One process-wide count ties the scopes to the overlay hooks: taking a scope raises it and runs
 * the show hook, and the release that brings it to zero runs the hide hook. A transaction keeps
 * its scopes in a shared vector used as a stack, so popping an element or dropping the vector
 * releases through the destructors.
 */
#include "game/shell/busy_scope.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/shell/shell_panels.h"

namespace game {

namespace {

int gHeld = 0;

// Runs an overlay hook; a hook that raises is logged, since a release runs in destructors.
void RunHook(const std::function<void()>& hook, const char* what) noexcept {
  if (!hook) return;
  try {
    hook();
  } catch (...) {
    engine::Log::Error(std::string("BusyScope: the overlay could not be ") + what + ": " +
                       engine::DescribeError(std::current_exception()));
  }
}

void TakeInto(std::vector<BusyScope>* scopes) {
  if (scopes) scopes->push_back(BusyScope::Take());
}

void ReleaseLatest(std::vector<BusyScope>* scopes) {
  if (scopes && !scopes->empty()) scopes->pop_back();
}

}  // namespace

BusyScope BusyScope::Take() {
  BusyScope scope;
  scope.held_ = true;
  ++gHeld;
  RunHook(ShellPanels::Get().showBusy, "shown");
  return scope;
}

// The exchange empties the source, so its destructor releases nothing and a move leaves the count
// as it was.
BusyScope::BusyScope(BusyScope&& other) noexcept : held_(std::exchange(other.held_, false)) {}

BusyScope& BusyScope::operator=(BusyScope&& other) noexcept {
  if (this != &other) {
    // The other's hold first, so that moving one held scope onto another never hides.
    const bool taken = std::exchange(other.held_, false);
    // With both scopes held the count goes from 2 to 1 here, so the hide hook does not run.
    Release();
    held_ = taken;
  }
  return *this;
}

void BusyScope::Release() noexcept {
  // The flag is cleared before the count is touched, so the destructor after an explicit release
  // stops here and each take is counted down once.
  if (!std::exchange(held_, false)) return;
  if (--gHeld == 0) RunHook(ShellPanels::Get().hideBusy, "hidden");
}

int BusyScope::HeldCount() {
  return gHeld;
}

BusyTransaction::BusyTransaction() : scopes_(std::make_shared<std::vector<BusyScope>>()) {}

void BusyTransaction::Start() {
  TakeInto(scopes_.get());
}

void BusyTransaction::End() {
  ReleaseLatest(scopes_.get());
}

int BusyTransaction::Held() const {
  // A moved-from transaction has a null pointer and reports 0.
  return scopes_ ? static_cast<int>(scopes_->size()) : 0;
}

std::function<void()> BusyTransaction::StartCallback() const {
  // The locked pointer lives to the end of the statement, which keeps the vector alive during the
  // push.
  return [weak = std::weak_ptr(scopes_)] { TakeInto(weak.lock().get()); };
}

std::function<void()> BusyTransaction::EndCallback() const {
  return [weak = std::weak_ptr(scopes_)] { ReleaseLatest(weak.lock().get()); };
}

}  // namespace game
