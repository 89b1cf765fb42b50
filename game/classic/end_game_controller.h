#pragma once
// The end-of-level screen: the result picture "Canvas"/"IndicatorResult" shows a win or a
// loss (the settings' "_isGameWin"), a win of the last unlocked level unlocks the next one
// ("_availableLevels"), and the next-level button "ButtonsHolderTop"/"ButtonNextLevel" shows
// only after a win.
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_sprite.h"

namespace Bellmoor {

class ScenesController;

class EndGameController : public engine::Component {
 public:
  static constexpr const char* kLoadedIdKey = "_loadedId";
  static constexpr const char* kIsGameWinKey = "_isGameWin";
  static constexpr const char* kAvailableLevelsKey = "_availableLevels";

  bool isWin = true;
  int id = 0;  // the level played ("_loadedId")
  engine::UiSprite imageWin;
  engine::UiSprite imageLose;

  void Start() override;
  // The next level's id, id + 1, to "_loadedId".
  void LoadNextLevel();

 private:
  engine::Ref<ScenesController> scenesController_;
  engine::Ref<engine::Image> imageResult_;
  engine::Ref<engine::Button> buttonNextLevel_;
};

}  // namespace Bellmoor
