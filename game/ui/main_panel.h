#pragma once
// The main menu of the game scene ("MainMenuPanel"): start, settings, shop and the two
// currency buttons (which also open the shop), with the best and the last score. The scores
// are written at creation; the game scene is reloaded after every run, which makes the menu
// anew. Pressing start raises OnStart; the run controller listens and hides the menu.
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ui/base_panel.h"
#include "game/ui/currencies_hud.h"
#include "game/ui/panel_ids.h"

namespace game {

class MainPanel : public BasePanel {
 public:
  static constexpr const char* kPanelId = panel_ids::kMainMenuPanel;

  // Designer-set.
  engine::Ref<engine::Button> _settingButton;
  engine::Ref<engine::Button> _startButton;
  engine::Ref<engine::Button> _shopButton;
  engine::Ref<engine::Button> _coinButton;
  engine::Ref<engine::Button> _gemButton;
  engine::Ref<engine::Label> _highScore;
  engine::Ref<engine::Label> _lastScore;
  // Optional: the coin and gem amounts on the currency buttons, following the account.
  engine::Ref<CurrenciesHUD> _currencies;

  engine::Event<>& OnStart() { return _onStart; }

  // Registers the template under "MainMenuPanel".
  static void RegisterTemplate();

  void Awake() override;
  void OnDestroy() override;

 private:
  void StartGame();
  void ShowSettingPopup();
  void ShowShopPopup();
  void OnCurrencyClick();
  void WriteValues();

  engine::Event<> _onStart;
  engine::Tween _tween;
};

}  // namespace game
