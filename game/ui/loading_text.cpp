/*
 * Runs an endless routine that rewrites the caption once a second and stops only from outside.
 */
#include "game/ui/loading_text.h"

#include <string>

#include "game/shell/yielder.h"

namespace game {

engine::Task<void> AnimateLoadingText(engine::Ref<engine::Label> label) {
  std::string dots;
  int counter = 0;
  while (true) {
    co_await Yielder::GetWaitForSeconds(1);
    if (engine::Label* l = label.Get()) l->SetText("Loading" + dots);
    // The third dot was just shown, so restart.
    if (counter == 3) {
      counter = 0;
      dots.clear();
    } else {
      ++counter;
      dots += ".";
    }
  }
}

}  // namespace game
