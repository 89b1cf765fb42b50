/*
 * Reads the played level's id and outcome from the settings store, then updates the unlocked level
 * and the scene's parts from them. Scene parts that are not found are skipped. LoadNextLevel
 * relies on the id that Start read, and it only writes the next number; it loads no scene itself.
 */
#include "game/classic/end_game_controller.h"

#include "engine/core/runtime.h"
#include "engine/storage/settings_store.h"
#include "game/shell/scenes_controller.h"

namespace Bellmoor {

void EndGameController::Start() {
  engine::Runtime& rt = engine::Runtime::Get();
  if (engine::GameObject* scenes = rt.Find("ScenesController"))
    scenesController_ = scenes->GetComponent<ScenesController>();
  if (engine::GameObject* canvas = rt.Find("Canvas")) {
    if (engine::GameObject* result = canvas->FindChild("IndicatorResult"))
      imageResult_ = result->GetComponent<engine::Image>();
    if (engine::GameObject* holder = canvas->FindChild("ButtonsHolderTop"))
      if (engine::GameObject* next = holder->FindChild("ButtonNextLevel"))
        buttonNextLevel_ = next->GetComponent<engine::Button>();
  }
  using engine::PlayerPrefs;
  id = PlayerPrefs::GetInt(kLoadedIdKey, 0);
  isWin = PlayerPrefs::GetInt(kIsGameWinKey, 0) == 1;
  // Equality keeps replays from moving the mark: with 4 unlocked, winning level 4 stores 5, while
  // winning level 2 again leaves 4.
  if (isWin && PlayerPrefs::GetInt(kAvailableLevelsKey, 1) == id)
    PlayerPrefs::SetInt(kAvailableLevelsKey, id + 1);
  if (engine::Image* image = imageResult_.Get()) image->SetSprite(isWin ? imageWin : imageLose);
  if (engine::Button* next = buttonNextLevel_.Get(); next && !isWin)
    next->GetGameObject().SetActive(false);
}

void EndGameController::LoadNextLevel() {
  engine::PlayerPrefs::SetInt(kLoadedIdKey, id + 1);
}

}  // namespace Bellmoor
