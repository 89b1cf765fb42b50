#pragma once
// Forwards to the registered music controller, for scene events and the run controller; does
// nothing while none is registered.
#include "engine/core/object.h"

namespace Bellmoor {

class MusicPlayInterface : public engine::Component {
 public:
  void UpdateState();
  void PlayGameMusic();
  void PlayMenuMusic();
};

}  // namespace Bellmoor
