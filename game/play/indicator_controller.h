#pragma once
// Keeps the score and coin labels current: each label's text at creation is kept as its
// prefix and a number is shown after it. "TextScore" shows the run's score (when the scene
// has a run controller), "TextScoreResult" the last run's score from the settings
// ("scoreResult"; the whole label is empty while it is 0), "TextScoreResultBest" the best
// score ("highScore") and "TextCoin" the stored coins ("coin"). Any label may be missing.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace Bellmoor {

class GameController;

class IndicatorController : public engine::Component {
 public:
  // Finds "GameController" and the labels.
  void Awake() override;
  void Update() override;

 private:
  struct Indicator {
    engine::Ref<engine::Label> label;
    std::string prefix;
  };
  static Indicator Found(const std::string& name);
  // Rewrites the label only when its text changes (a label draws its text anew on a change).
  static void Show(const Indicator& indicator, const std::string& text);

  engine::Ref<GameController> gameController;
  Indicator textScore_;
  Indicator textScoreResult_;
  Indicator textScoreResultBest_;
  Indicator textCoin_;
};

}  // namespace Bellmoor
