/*
 * Keeps the best-score label in step with the user's high-record event, from Awake until
 * OnDestroy.
 */
#include "game/ui/score_ui.h"

#include <string>

#include "game/ui/services_access.h"

namespace game {

void ScoreUI::HighScore(int value) {
  if (engine::Label* label = _highScore.Get()) label->SetText(std::to_string(value));
}

void ScoreUI::Awake() {
  // Passing a name makes a missing facade an error here; OnDestroy passes none, so teardown stays
  // quiet.
  IOrviaSDK<::GameData>* sdk = CurrentSdk("ScoreUI");
  if (!sdk) return;
  engine::Ref<ScoreUI> self = this;
  recordHandle_ = sdk->GetUser().onChangeHighRecord().Add([self](int value) {
    if (ScoreUI* ui = self.Get()) ui->HighScore(value);
  });
}

void ScoreUI::OnDestroy() {
  IOrviaSDK<::GameData>* sdk = CurrentSdk();
  // Handle 0 means nothing was subscribed.
  if (!sdk || !recordHandle_) return;
  sdk->GetUser().onChangeHighRecord().Remove(recordHandle_);
  recordHandle_ = 0;
}

}  // namespace game
