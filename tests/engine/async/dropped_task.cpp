// Compiled by the build's checks, not linked: a task dropped without Forget() must not
// compile under -Werror, and the same code with Forget() must.
#include "engine/async/task.h"

engine::Task<int> Answer() {
  co_return 42;
}

void Caller() {
#ifdef DROP_THE_TASK
  Answer();
#else
  Answer().Forget();
#endif
}
