/*
 * Looks up the labels by object name once, then polls their numbers every frame, so a changed
 * score or coin count appears without any notification. The run's score comes from the live
 * controller, the other numbers from the stored settings.
 */
#include "game/play/indicator_controller.h"

#include "engine/core/runtime.h"
#include "engine/storage/settings_store.h"
#include "game/play/game_controller.h"

namespace Bellmoor {

IndicatorController::Indicator IndicatorController::Found(const std::string& name) {
  Indicator indicator;
  if (engine::GameObject* object = engine::Runtime::Get().Find(name)) {
    indicator.label = object->GetComponent<engine::Label>();
    // Read before Update first writes a number, so the prefix holds only the designer's text:
    // "Best: " with a stored 120 shows "Best: 120".
    if (engine::Label* label = indicator.label.Get()) indicator.prefix = label->Text();
  }
  return indicator;
}

void IndicatorController::Show(const Indicator& indicator, const std::string& text) {
  engine::Label* label = indicator.label.Get();
  if (label && label->Text() != text) label->SetText(text);
}

void IndicatorController::Awake() {
  // Looked up only here, so a controller created after this component wakes would not be found.
  if (engine::GameObject* controller = engine::Runtime::Get().Find("GameController"))
    gameController = controller->GetComponent<GameController>();
  textScore_ = Found("TextScore");
  textScoreResult_ = Found("TextScoreResult");
  textScoreResultBest_ = Found("TextScoreResultBest");
  textCoin_ = Found("TextCoin");
}

void IndicatorController::Update() {
  using engine::PlayerPrefs;
  if (GameController* controller = gameController.Get())
    Show(textScore_, textScore_.prefix + std::to_string(controller->score));
  if (textScoreResult_.label.Get()) {
    const int result = PlayerPrefs::GetInt("scoreResult", 0);
    Show(textScoreResult_, result == 0 ? "" : textScoreResult_.prefix + std::to_string(result));
  }
  if (textScoreResultBest_.label.Get())
    Show(textScoreResultBest_,
         textScoreResultBest_.prefix + std::to_string(PlayerPrefs::GetInt("highScore", 0)));
  if (textCoin_.label.Get())
    Show(textCoin_, textCoin_.prefix + std::to_string(PlayerPrefs::GetInt("coin", 0)));
}

}  // namespace Bellmoor
