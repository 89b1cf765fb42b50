#include "engine/async/task.h"

#include <cstdio>

namespace engine {

namespace {
UnobservedErrorHandler g_unobservedErrorHandler = nullptr;
}  // namespace

void SetUnobservedErrorHandler(UnobservedErrorHandler handler) {
  g_unobservedErrorHandler = handler;
}

void detail::ReportUnobservedError(std::exception_ptr error) {
  if (g_unobservedErrorHandler) return g_unobservedErrorHandler(error);
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unobserved task error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "unobserved task error: unknown error\n");
  }
}

}  // namespace engine
