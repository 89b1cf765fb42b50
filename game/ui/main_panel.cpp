/*
 * Builds the main menu's object tree and drives it while it lives. BuildMainMenu adds the
 * MainPanel and stores the parts it creates in the panel's fields; Awake then connects the buttons
 * through those fields, writes the two scores and starts the pulse on the start button. Clicks run
 * from a button through the listener made by Bind to a private method, which either raises the
 * start event or asks the PanelManager for another panel. OnDestroy undoes what Awake set up.
 */
#include "game/ui/main_panel.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art_sprites.h"
#include "game/shell/game_manager.h"
#include "game/shell/shop_assets.h"
#include "game/shell/sound_button.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_kit.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

using engine::Vec2;
namespace kit = panel_kit;

// The listener keeps a Ref and resolves it at each click, so a click that arrives when the panel
// no longer resolves does nothing. The button itself may be unset, in which case nothing is bound
// and nothing is logged.
void Bind(const engine::Ref<engine::Button>& button, engine::Ref<MainPanel> self,
          void (MainPanel::*handler)()) {
  if (engine::Button* b = button.Get()) {
    b->onClick.AddListener([self, handler] {
      if (MainPanel* panel = self.Get()) (panel->*handler)();
    });
  }
}

// Removes every listener on the button, not just the one Bind added, so listeners added by other
// code go with it.
void Unbind(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
}

// A currency pill: icon, amount, and a small plus badge; the whole pill is the button.
engine::Button* AddCurrencyButton(engine::GameObject& parent, const std::string& name,
                                  Vec2 position, const CurrencyType& type,
                                  engine::Ref<CurrencyUI>& display) {
  engine::GameObject* pill = kit::Node(parent, name, {0, 1}, position, {330, 110});
  // Calls the engine's PanelSprite directly with canvas units as pixels; kit::PanelSprite would
  // first scale them by kArtScale, giving 198 x 66 here.
  kit::AddImage(*pill, engine::ui::PanelSprite(engine::art::PanelStyle::Dark, 330, 110));
  auto* button = pill->AddComponent<engine::Button>();
  pill->AddComponent<SoundButton>();
  engine::GameObject* glyph = kit::Node(*pill, "Icon", {0, 0.5f}, {-18, 4}, {130, 130});
  auto* currency = pill->AddComponent<CurrencyUI>();
  // Makes a copy of the type that the CurrencyUI shares ownership of, so the caller's reference
  // need not outlive this call.
  currency->currencyType = std::make_shared<const CurrencyType>(type);
  currency->icon = kit::AddImage(*glyph, {});
  // The icon and the plus badge lie over the pill. With their raycast target off they don't take
  // touches meant for the pill's button; the amount label gets the same setting in AddLabel.
  currency->icon->raycastTarget = false;
  currency->amount =
      kit::AddText(*pill, "Amount", "0", 54, {20, 2}, {170, 90}, engine::Color::White(), true);
  display = currency;
  engine::Image* plus = kit::AddBadge(*pill, "Plus", engine::art::ButtonColor::Green,
                                      engine::art::Icon::Plus, {140, 0}, 70);
  plus->raycastTarget = false;
  return button;
}

// Fields left unset here fail quietly: Awake and WriteValues skip a null Ref, so a forgotten
// button would simply not react and a forgotten label would not be written.
void BuildMainMenu(engine::GameObject& root) {
  auto* panel = root.AddComponent<MainPanel>();

  // The top band covers the run's score and pause button while the menu is up: currencies
  // on the left, settings where the pause button sits.
  engine::GameObject* band = kit::Node(root, "TopBar", {0.5f, 1}, {0, 40}, {1160, 380});
  // The band is 1160 wide on a 1080 screen and starts 40 above its top edge, so it overhangs by 40
  // at the left, right and top, and its lower edge lies 340 below the top of the screen.
  kit::AddImage(*band, engine::ui::PanelSprite(engine::art::PanelStyle::Dark, 1160, 380));
  engine::GameObject* bar = kit::Node(root, "Currencies", {0, 1}, {0, 0}, {1080, 330});
  auto* hud = bar->AddComponent<CurrenciesHUD>();
  panel->_currencies = hud;
  const ShopAssets& assets = ShopAssets::Get();
  // Positions are the pills' top left corners within the bar. At 330 wide, the coin pill spans x
  // 70 to 400 and the gem pill 450 to 780, which leaves a gap of 50.
  panel->_coinButton = AddCurrencyButton(*bar, "CoinButton", {70, -110}, assets.Coin(), hud->coin);
  panel->_gemButton = AddCurrencyButton(*bar, "GemButton", {450, -110}, assets.Gem(), hud->gem);
  // AddBadge centres its badge in the parent, so this slot of the badge's own size is what carries
  // it to the top right corner.
  engine::GameObject* gearSlot = kit::Node(root, "Settings", {1, 1}, {-110, -120}, {150, 150});
  engine::Image* gear = kit::AddBadge(*gearSlot, "SettingButton", engine::art::ButtonColor::Blue,
                                      engine::art::Icon::Gear, {0, 0}, 150);
  // AddBadge makes pictures without a button, so the click handling and the sound are added here,
  // on the badge's own object.
  panel->_settingButton = gear->GetGameObject().AddComponent<engine::Button>();
  gear->GetGameObject().AddComponent<SoundButton>();

  // The title above the drill, which waits at the surface.
  engine::GameObject* title = kit::Centered(root, "Title", {0, 540}, {960, 200});
  engine::Label* titleText = kit::AddLabel(*title, "DIGGER", 170, kit::kGold, true);
  // Replaces the width AddLabel derives from the font size, 170 / 12 or about 14.2.
  titleText->outlineWidth = 14;

  // The scores card below the drill.
  engine::GameObject* card = kit::Centered(root, "ScoreCard", {0, 20}, {760, 360});
  kit::AddImage(*card, engine::ui::PanelSprite(engine::art::PanelStyle::Light, 760, 360));
  engine::GameObject* best = kit::Centered(*card, "Best", {0, 65}, {680, 150});
  kit::AddText(*best, "Caption", "BEST", 50, {-180, 0}, {300, 90}, kit::kOrange);
  engine::GameObject* star = kit::Centered(*best, "Star", {-320, 0}, {90, 90});
  kit::AddImage(*star, engine::ui::IconSprite(engine::art::Icon::Star, 90, kit::kGold))
      ->raycastTarget = false;
  panel->_highScore = kit::AddText(*best, "HighScore", "0", 90, {150, 0}, {360, 130}, kit::kInk);
  engine::GameObject* last = kit::Centered(*card, "Last", {0, -85}, {680, 130});
  kit::AddText(*last, "Caption", "LAST", 44, {-180, 0}, {300, 80}, kit::kInk);
  panel->_lastScore = kit::AddText(*last, "LastScore", "0", 70, {150, 0}, {360, 110}, kit::kInk);

  // The buttons.
  panel->_startButton = kit::AddButton(root, "StartButton", engine::art::ButtonColor::Green, "PLAY",
                                       {0, -370}, {560, 210});
  panel->_shopButton = kit::AddButton(root, "ShopButton", engine::art::ButtonColor::Orange, "SHOP",
                                      {0, -610}, {420, 150});
}

}  // namespace

void MainPanel::RegisterTemplate() {
  kit::RegisterPanel(kPanelId, BuildMainMenu);
}

void MainPanel::Awake() {
  SetPanelId(kPanelId);
  engine::Ref<MainPanel> self = this;
  Bind(_gemButton, self, &MainPanel::OnCurrencyClick);
  Bind(_coinButton, self, &MainPanel::OnCurrencyClick);
  Bind(_shopButton, self, &MainPanel::ShowShopPopup);
  Bind(_startButton, self, &MainPanel::StartGame);
  Bind(_settingButton, self, &MainPanel::ShowSettingPopup);
  WriteValues();
  if (engine::Button* start = _startButton.Get()) {
    // The pulse has a loop count of -1 and does not end by itself, so its handle is kept for
    // OnDestroy to kill.
    _tween = engine::Tweens::PunchScale(&start->GetGameObject(), {0.1f, 0.1f}, 1, 4, 0.2f)
                 .SetDelay(2)
                 .SetUpdate(true)
                 .SetLoops(-1);
  }
}

// The labels hold "0" from the template until this succeeds, so a failure leaves a readable menu.
// The best score is written first: if reading the last score then throws, the best one stays on
// screen and the last one remains "0".
void MainPanel::WriteValues() {
  GameManager* manager = GameManager::Instance();
  auto* sdk = manager ? manager->OrviaSDK() : nullptr;
  if (!sdk) {
    engine::Log::Error("MainPanel: no services facade; the scores read 0");
    return;
  }
  try {
    auto& user = sdk->GetUser();
    if (engine::Label* label = _highScore.Get()) label->SetText(std::to_string(user.HighRecord()));
    if (engine::Label* label = _lastScore.Get())
      label->SetText(std::to_string(sdk->GameData()->lastScore));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("MainPanel: the scores could not be read: ") + e.what());
  }
}

void MainPanel::OnDestroy() {
  // The tween acts on the start button's object, so it is stopped before the rest is taken down.
  _tween.Kill();
  Unbind(_gemButton);
  Unbind(_coinButton);
  Unbind(_startButton);
  Unbind(_settingButton);
  Unbind(_shopButton);
  _onStart.Clear();
}

void MainPanel::StartGame() {
  _onStart.Invoke();
}

void MainPanel::ShowSettingPopup() {
  engine::Log::Info("Show setting popup");
  // The menu stays up beneath the popup. With no PanelManager in the scene the click has no effect
  // beyond the log line.
  if (PanelManager* panels = PanelManager::Instance()) panels->ShowPanel(panel_ids::kSettingPopup);
}

void MainPanel::ShowShopPopup() {
  if (PanelManager* panels = PanelManager::Instance()) panels->ShowPanel(panel_ids::kShopMenuPanel);
}

void MainPanel::OnCurrencyClick() {
  ShowShopPopup();
}

}  // namespace game
