#pragma once
// The animated "Loading" caption of the start-up panel and the busy overlay: every second
// of scaled time the label reads "Loading" followed by no dot, then one, two and three, and
// again from none (a period of 4 s); during the first second it keeps its template text.
// Run it as a routine of the panel, which stops it.
#include "engine/async/task.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace game {

engine::Task<void> AnimateLoadingText(engine::Ref<engine::Label> label);

}  // namespace game
