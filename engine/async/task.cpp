/*
 * Holds the one process-wide handler for task errors nobody observed, and prints to stderr while
 * none is set.
 */
#include "engine/async/task.h"

#include <cstdio>

namespace engine {

namespace {
UnobservedErrorHandler gUnobservedErrorHandler = nullptr;
}  // namespace

void SetUnobservedErrorHandler(UnobservedErrorHandler handler) {
  gUnobservedErrorHandler = handler;
}

void detail::ReportUnobservedError(std::exception_ptr error) {
  // The handler must not throw: `StateBase` calls this from its destructor, which is noexcept.
  if (gUnobservedErrorHandler) return gUnobservedErrorHandler(error);
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unobserved task error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "unobserved task error: unknown error\n");
  }
}

}  // namespace engine
