/*
 * Builds the object trees of the shared panels and popups in code and registers a builder for each
 * panel id. A builder receives an empty root, adds the panel component, lays out the children and
 * stores in the component the widgets it will need later. Popups with a frame go through
 * BuildPopup, while the start-up panel, the busy overlay and the floating currency message put
 * their own canvas group on the root. Builders that take texts and colours are wrapped in lambdas,
 * so that one layout serves several ids. Texts and icons set here are starting values, and a panel
 * can change only those it holds a reference to.
 */
#include "game/ui/generic_panels.h"

#include <string>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_art_sprites.h"
#include "game/art/game_art.h"
#include "game/ui/ads_popup.h"
#include "game/ui/confirm_popup.h"
#include "game/ui/init_panel.h"
#include "game/ui/lack_of_resources_panel.h"
#include "game/ui/loading_panel.h"
#include "game/ui/not_enough_currency_panel.h"
#include "game/ui/notice_popup.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_kit.h"
#include "game/ui/reward_panel.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::art::ButtonColor;
using engine::art::Icon;
using namespace panel_kit;

// Builds the start-up screen. The canvas group starts at alpha 0 and is handed to the FadeUI, so
// the panel stays invisible until something raises the alpha.
void BuildInitPanel(GameObject& root) {
  auto* panel = root.AddComponent<InitPanel>();
  auto* group = root.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  auto* fade = root.AddComponent<FadeUI>();
  fade->canvasGroup = group;
  fade->_duration = kFadeSeconds;
  panel->SetFadeUI(fade);

  // Drawn at the screen's size, as it is shown: the launch reads it before its first frame,
  // and a larger picture would cost that frame its decoding and scaling.
  GameObject* background = Stretched(root, "Background");
  const int width = engine::Screen::Width(), height = engine::Screen::Height();
  // The size is part of the sprite's name, for example "panels/init/background/1080x1920", so a
  // picture drawn for one screen size is not requested under the name of another.
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  AddImage(*background, engine::UiSprite::Art("panels/init/background/" + size, [width, height] {
    return game::art::DepthBackground(width, height, 0.0f, 0.45f, 7);
  }));

  AddText(root, "Title", "DIGGER", 210, {0, 520}, {1000, 260}, kGold, true);
  AddText(root, "Tagline", "Dig deep. Dodge the rocks!", 56, {0, 340}, {1000, 90}, Color::White(),
          true);

  GameObject* drill = Centered(root, "Drill", {0, 0}, {300, 450});
  // front() needs at least one skin in the list. The lambda below captures the skin by value, so
  // it keeps its own copy and does not depend on this reference.
  const auto& skin = game::art::DrillSkins().front();
  AddImage(*drill, engine::UiSprite::Art("panels/init/drill", [skin] {
    return game::art::Drill(ArtPixels(300), ArtPixels(450), skin, game::art::DrillPose::Drill, 1);
  }))->raycastTarget = false;

  const Vec2 barSize{780, 84};
  GameObject* bar = Centered(root, "Progress", {0, -560}, barSize);
  AddImage(*bar, engine::ui::ProgressTrackSprite(ArtPixels(780), ArtPixels(84)))->raycastTarget =
      false;
  GameObject* fill = Stretched(*bar, "Fill");
  engine::Image* fillImage =
      AddImage(*fill, engine::ui::ProgressFillSprite(kGreen, ArtPixels(780), ArtPixels(84)));
  // A Filled image reveals part of its sprite as the value grows instead of being squeezed, which
  // keeps the rounded ends of the bar in shape.
  fillImage->type = engine::Image::Type::Filled;
  fillImage->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::Slider>();
  // Matches the 0..100 range that InitPanel::Load counts in.
  slider->SetMaxValue(100);
  slider->SetFillRect(&engine::UiRect(*fill));
  // The bar only displays progress, so the player must not be able to drag it. That puts it in the
  // disabled state, and the white disabled colour on the next line keeps it from being tinted.
  slider->SetInteractable(false);
  slider->transition.disabled = Color::White();
  panel->progress = slider;

  panel->loading =
      AddText(root, "Loading", "Loading", 60, {0, -680}, {700, 100}, Color::White(), true);
  engine::Label* loading = panel->loading.Get();
  // Left alignment keeps the start of the word in place while the animated caption changes its
  // length. The box then moves from x 0 to 90, because left-aligned text would otherwise sit too
  // far to the left.
  loading->horizontalAlign = engine::TextAlign::Left;
  engine::UiRect(loading->GetGameObject()).anchoredPosition.x = 90;
}

// Builds the busy overlay with the same fade wiring as the start-up panel, but with its own fade
// time of 0.12 instead of kFadeSeconds.
void BuildLoadingPanel(GameObject& root) {
  auto* panel = root.AddComponent<LoadingPanel>();
  auto* group = root.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  auto* fade = root.AddComponent<FadeUI>();
  fade->canvasGroup = group;
  fade->_duration = 0.12f;
  panel->SetFadeUI(fade);

  // With no sprite given, this is a plain dark rectangle at half opacity, stretched over the whole
  // root and added first so that the box is drawn on top of it.
  AddImage(*Stretched(root, "Dim"), {}, Color{0.04f, 0.02f, 0.06f, 0.5f});
  GameObject* box = Centered(root, "Box", {0, 0}, {600, 300});
  AddImage(*box, PanelSprite(engine::art::PanelStyle::Dark, {600, 300}));
  GameObject* coin = Centered(*box, "Coin", {-200, 0}, {120, 120});
  AddImage(*coin, CoinSprite(120))->raycastTarget = false;
  panel->progressText =
      AddText(*box, "Text", "Loading", 64, {70, 18}, {380, 100}, Color::White(), true);
  panel->progressText->horizontalAlign = engine::TextAlign::Left;
  AddText(*box, "Hint", "Please wait", 40, {70, -62}, {380, 60}, Color{1, 1, 1, 0.75f})
      ->horizontalAlign = engine::TextAlign::Left;
}

void BuildRewardPanel(GameObject& root) {
  auto* panel = root.AddComponent<RewardPanel>();
  Popup popup = BuildPopup(root, *panel, "Reward!", kGold, {840, 960});
  GameObject& box = *popup.box;
  panel->_rewardPanel = popup.box;
  AddText(box, "Subtitle", "You got", 58, {0, 300}, {700, 90});
  GameObject* glow = Centered(box, "Glow", {0, 60}, {520, 520});
  AddImage(*glow, RaysSprite(400, Color{1, 0.86f, 0.35f, 1}))->raycastTarget = false;
  GameObject* icon = Centered(box, "Icon", {0, 60}, {270, 270});
  engine::Image* iconImage = AddImage(*icon, CoinSprite(270));
  // Keeps a sprite with other proportions from being stretched to the square 270 by 270 area.
  iconImage->preserveAspect = true;
  iconImage->raycastTarget = false;
  panel->_rewardIcon = iconImage;
  panel->_rewardAmount = AddText(box, "Amount", "x1", 110, {0, -185}, {600, 140}, kGold, true);
  // The amount starts hidden, so code that wants it seen must activate its object as well as set
  // the text.
  panel->_rewardAmount->GetGameObject().SetActive(false);
  panel->_closeButton =
      AddButton(box, "ClaimButton", ButtonColor::Green, "Claim", {0, -350}, {440, 160});
}

// The message is fixed here, since the popup gets references to its two buttons only. The button
// positions are 390 apart and each button is 330 wide, which leaves a gap of 60.
void BuildConfirmPopup(GameObject& root) {
  auto* popup = root.AddComponent<ConfirmPopup>();
  Popup frame = BuildPopup(root, *popup, "Confirm", kBlue, {840, 640});
  AddText(*frame.box, "Message", "Buy this skin?", 66, {0, 70}, {700, 200});
  popup->_declineButton =
      AddButton(*frame.box, "NoButton", ButtonColor::Red, "No", {-195, -170}, {330, 150});
  popup->_confirmButton =
      AddButton(*frame.box, "YesButton", ButtonColor::Green, "Yes", {195, -170}, {330, 150});
}

// Shared layout of the coin and gem popups. It returns the panel so that the caller can add what
// differs, as the gem registration does with yesAvailable.
LackOfResourcesPanel* BuildLackOfResources(GameObject& root, const std::string& title, Color ribbon,
                                           engine::UiSprite icon, const std::string& message,
                                           const std::string& yesCaption) {
  auto* panel = root.AddComponent<LackOfResourcesPanel>();
  Popup frame = BuildPopup(root, *panel, title, ribbon, {840, 900});
  GameObject* picture = Centered(*frame.box, "Icon", {0, 170}, {230, 230});
  AddImage(*picture, std::move(icon))->raycastTarget = false;
  AddText(*frame.box, "Message", message, 52, {0, -55}, {720, 170});
  panel->_noButton =
      AddButton(*frame.box, "NoButton", ButtonColor::Red, "No", {-185, -290}, {320, 150});
  panel->_yesButton =
      AddButton(*frame.box, "YesButton", ButtonColor::Green, yesCaption, {185, -290}, {320, 150});
  return panel;
}

// Shared layout of the one-button notices. T must be a panel that BuildPopup accepts and must have
// a closeButton member; a type without one fails to compile.
template <class T>
void BuildNotice(GameObject& root, const std::string& title, Color ribbon, ButtonColor badge,
                 Icon icon, const std::string& message) {
  auto* popup = root.AddComponent<T>();
  Popup frame = BuildPopup(root, *popup, title, ribbon, {840, 900});
  AddBadge(*frame.box, "Picture", badge, icon, {0, 200}, 200)->raycastTarget = false;
  AddText(*frame.box, "Message", message, 48, {0, -40}, {740, 220});
  popup->closeButton =
      AddButton(*frame.box, "CloseButton", ButtonColor::Blue, "OK", {0, -300}, {380, 150});
}

// Builds a floating message without a popup frame or buttons, so nothing in it can be pressed to
// close it.
void BuildNotEnoughCurrency(GameObject& root) {
  auto* panel = root.AddComponent<NotEnoughCurrencyPanel>();
  panel->canvasGroup = root.AddComponent<engine::CanvasGroup>();
  panel->canvasGroup->SetAlpha(0);
  GameObject* box = Centered(root, "Floating", {0, 420}, {760, 190});
  AddImage(*box, PanelSprite(engine::art::PanelStyle::Dark, {760, 190}))->raycastTarget = false;
  // The box starts at scale 0 inside a group with alpha 0. Both have to be raised before the
  // message can be seen, which is why the panel holds references to both.
  box->GetTransform().localScale = {0, 0};
  panel->floating = box;
  AddImage(*Centered(*box, "Coin", {-290, 0}, {120, 120}), CoinSprite(120))->raycastTarget = false;
  engine::Label* message = AddText(*box, "Message", "Not enough currency!", 48, {65, 0}, {540, 120},
                                   Color::White(), true);
  // The message stays on one line and shrinks to fit: it starts at size 48 and can go down to 24,
  // so a much longer text may still not fit.
  message->wrap = false;
  message->autoSize = true;
  message->maxSize = 48;
  message->minSize = 24;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. It is kept by hand beside Register: a new panel has to be added in both places.
const std::vector<std::string>& GenericPanels::Ids() {
  static const std::vector<std::string> ids = {
      panel_ids::kInitPanel,
      panel_ids::kInGameLoadingPanel,
      panel_ids::kRewardPanel,
      panel_ids::kConfirmPopup,
      panel_ids::kLackOfCoinPopup,
      panel_ids::kLackOfGemPopup,
      panel_ids::kInternetNotAvailablePopup,
      panel_ids::kAdsNotAvailablePopup,
      panel_ids::kTapjoyNotAvailablePopup,
      panel_ids::kFyberNotAvailablePopup,
      panel_ids::kNotEnoughCurrencyPanel,
  };
  return ids;
}

// Registration only stores the builders. The lambdas run when a panel is built, and they reduce
// the builders with extra parameters to the single root argument that the plain ones take.
void GenericPanels::Register() {
  RegisterPanel(panel_ids::kInitPanel, BuildInitPanel);
  RegisterPanel(panel_ids::kInGameLoadingPanel, BuildLoadingPanel);
  RegisterPanel(panel_ids::kRewardPanel, BuildRewardPanel);
  RegisterPanel(panel_ids::kConfirmPopup, BuildConfirmPopup);
  // Sets no yesAvailable, so Yes on this popup raises YesAction every time.
  RegisterPanel(panel_ids::kLackOfCoinPopup, [](GameObject& root) {
    BuildLackOfResources(root, "Not enough coins", kOrange, CoinSprite(230),
                         "Play more runs\nto earn coins!", "Play");
  });
  RegisterPanel(panel_ids::kLackOfGemPopup, [](GameObject& root) {
    LackOfResourcesPanel* panel =
        BuildLackOfResources(root, "Not enough gems", kPurple, GemSprite(230),
                             "Watch videos or finish\noffers for free gems!", "Get gems");
    // "Get gems" leads to the shop's gem offers; with none on offer it says so.
    panel->yesAvailable = [] { return AdsPopup::IsAnyOfferShown(); };
    // Used by LackOfResourcesPanel::YesClick: when IsAnyOfferShown returns false at the moment of
    // the press, the popup hides and this notice appears instead.
    panel->yesUnavailableNotice = panel_ids::kAdsNotAvailablePopup;
  });
  RegisterPanel(panel_ids::kInternetNotAvailablePopup, [](GameObject& root) {
    BuildNotice<InternetNotAvailablePopup>(
        root, "No internet", kRed, ButtonColor::Red, Icon::Close,
        "No internet connection.\nCheck your connection and try again.");
  });
  RegisterPanel(panel_ids::kAdsNotAvailablePopup, [](GameObject& root) {
    BuildNotice<AdNotAvailablePopup>(root, "No ads", kOrange, ButtonColor::Orange, Icon::Video,
                                     "Ads are not available right now.\nPlease try again later.");
  });
  RegisterPanel(panel_ids::kTapjoyNotAvailablePopup, [](GameObject& root) {
    BuildNotice<TapjoyNotAvailablePopup>(
        root, "Offers", kPurple, ButtonColor::Purple, Icon::Star,
        "Tapjoy offers are not available right now.\nPlease try again later.");
  });
  RegisterPanel(panel_ids::kFyberNotAvailablePopup, [](GameObject& root) {
    BuildNotice<FyberNotAvailablePopup>(
        root, "Offers", kBlue, ButtonColor::Blue, Icon::Star,
        "Fyber offers are not available right now.\nPlease try again later.");
  });
  RegisterPanel(panel_ids::kNotEnoughCurrencyPanel, BuildNotEnoughCurrency);
}

}  // namespace game
