#include "game/play/indicator_controller.h"

#include "engine/core/runtime.h"
#include "game/play/game_controller.h"

namespace Bellmoor {

void IndicatorController::Awake() {
  auto& rt = engine::Runtime::Get();
  if (engine::GameObject* controller = rt.Find("GameController"))
    gameController = controller->GetComponent<GameController>();
  if (engine::GameObject* score = rt.Find("TextScore")) {
    textScore_ = score->GetComponent<engine::Label>();
    if (engine::Label* label = textScore_.Get()) textScorePrefix_ = label->Text();
  }
}

void IndicatorController::Update() {
  engine::Label* label = textScore_.Get();
  GameController* controller = gameController.Get();
  if (!label || !controller || controller->score == shownScore_) return;
  shownScore_ = controller->score;
  label->SetText(textScorePrefix_ + std::to_string(shownScore_));
}

}  // namespace Bellmoor
