#include "game/play/indicator_controller.h"

#include "engine/core/runtime.h"
#include "game/play/game_controller.h"

namespace Bellmoor {

void IndicatorController::Awake() {
  auto& rt = engine::Runtime::Get();
  if (engine::GameObject* controller = rt.Find("GameController"))
    gameController = controller->GetComponent<GameController>();
  if (engine::GameObject* score = rt.Find("TextScore")) {
    textScore = score->GetComponent<engine::Label>();
    if (engine::Label* label = textScore.Get()) textScorePrefix = label->text();
  }
}

void IndicatorController::Update() {
  engine::Label* label = textScore.Get();
  GameController* controller = gameController.Get();
  if (!label || !controller || controller->score == shownScore) return;
  shownScore = controller->score;
  label->setText(textScorePrefix + std::to_string(shownScore));
}

}  // namespace Bellmoor
