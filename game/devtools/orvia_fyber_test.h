#pragma once
// A developer component for a test scene: it starts a login before its first frame (not
// awaited), and its button shows the Fyber offer wall and logs "Show result: True" or
// "Show result: False".
#include "engine/async/task.h"
#include "engine/core/object.h"

namespace Orvia::SDK::Ads {

class OrviaFyberTest : public engine::Component {
 public:
  void Start() override;
  // Starts the show (not awaited); it ends with the component.
  void Show();

 private:
  engine::Task<void> ShowAsync();
};

}  // namespace Orvia::SDK::Ads
