#pragma once
// Keeps the in-run score label "TextScore" current: its text at creation is kept as a prefix
// and the run's score is shown after it every frame.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace Bellmoor {

class GameController;

class IndicatorController : public engine::Component {
 public:
  // Finds "GameController" and the label of "TextScore" (either may be missing).
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<GameController> gameController;
  engine::Ref<engine::Label> textScore_;
  std::string textScorePrefix_;
  int shownScore_ = -1;  // the label is rewritten only when the score changes
};

}  // namespace Bellmoor
