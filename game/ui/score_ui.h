#pragma once
// The best-score display: follows the user's high record from its creation until it is
// destroyed. The label keeps its designer text until the record first changes. Without a
// game manager or facade it logs an error and never changes.
#include "engine/ui/label.h"

namespace game {

class ScoreUI : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Label> _lastScore;  // designer text only
  engine::Ref<engine::Label> _highScore;

  void HighScore(int value);

  void Awake() override;
  void OnDestroy() override;

 private:
  int recordHandle_ = 0;
};

}  // namespace game
