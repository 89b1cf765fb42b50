/*
 * Builds the shop panel and its skin card in code and shows the panel. RegisterTemplate registers
 * the two builders; BuildShop gives its SkinPopup the card's template name, which ties the two
 * together. The builders lay out objects with panel_kit and hand the widgets to component fields,
 * which those components work with. The shop's assets are fetched once per build and may be null,
 * in which case the currencies and skins are left unset. Show logs the event, refreshes the offer
 * sections and then passes on to the base panel.
 */
#include "game/ui/shop_panel.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art_sprites.h"
#include "engine/ui/ui_builder.h"
#include "game/art/game_art.h"
#include "game/shell/shop_assets.h"
#include "game/shell/sound_button.h"
#include "game/ui/ads_popup.h"
#include "game/ui/buy_button.h"
#include "game/ui/currencies_hud.h"
#include "game/ui/currency_ui.h"
#include "game/ui/panel_kit.h"
#include "game/ui/services_access.h"
#include "game/ui/skin_popup.h"
#include "game/ui/skin_ui.h"
#include "services/ads/show_hide_ads.h"

namespace Quarvex::Interface::Panels {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::art::ButtonColor;
using engine::art::Icon;
namespace kit = game::panel_kit;

// Used both to register the card and as the SkinPopup's cardTemplate; the two must name the same
// template.
constexpr const char* kCardTemplate = "SkinCard";
// The card's root and the grid's cells share this size. The positions in BuildSkinCard are fixed
// numbers chosen for it, so a new size needs them moved as well.
constexpr Vec2 kCardSize{450, 640};

// The shop's assets; none (logged) when they cannot be read, which leaves the lists empty.
const game::ShopAssets* Assets() {
  try {
    // Hands out the address of an object that ShopAssets holds, so callers must not delete it, and
    // must test for null.
    return &game::ShopAssets::Get();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("ShopPanel: ") + error.what());
    return nullptr;
  }
}

// A currency pill of the header: icon and amount, drawn by a CurrencyUI.
game::CurrencyUI* AddCurrency(GameObject& parent, const std::string& name, Vec2 position,
                              game::CurrencyRef type) {
  GameObject* pill = kit::Centered(parent, name, position, {340, 110});
  kit::AddImage(*pill, kit::PanelSprite(engine::art::PanelStyle::Dark, {340, 110}));
  auto* ui = pill->AddComponent<game::CurrencyUI>();
  // The type is null when the shop's assets could not be read.
  ui->currencyType = std::move(type);
  // Tied to the pill's left edge at half height; at 120 it is taller than the 110 pill, so the
  // icon stands out over it.
  GameObject* glyph = kit::Node(*pill, "Icon", {0, 0.5f}, {-14, 4}, {120, 120});
  ui->icon = kit::AddImage(*glyph, {});
  // Keeps the proportions of whichever currency picture is set later, so one that is not square is
  // not stretched.
  ui->icon->preserveAspect = true;
  ui->icon->raycastTarget = false;
  ui->amount = kit::AddText(*pill, "Amount", "0", 54, {30, 2}, {200, 90}, Color::White(), true);
  return ui;
}

// A price button: the currency's icon and the amount on a glossy face.
game::BuyButton* AddPriceButton(GameObject& parent, const std::string& name) {
  const Vec2 size{200, 116};
  // The position is left at zero because the card's horizontal layout group places the buttons.
  GameObject* object = kit::Centered(parent, name, {0, 0}, size);
  kit::AddImage(*object, kit::ButtonSprite(ButtonColor::Green, size));
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<game::SoundButton>();
  auto* buy = object->AddComponent<game::BuyButton>();
  buy->button = button;
  GameObject* glyph = kit::Centered(*object, "Icon", {-55, 8}, {64, 64});
  buy->priceIcon = kit::AddImage(*glyph, {});
  buy->priceIcon->preserveAspect = true;
  buy->priceIcon->raycastTarget = false;
  buy->priceText =
      kit::AddText(*object, "Price", "0", 44, {28, 8}, {120, 70}, Color::White(), true);
  // A long price shrinks from size 44 down to 22 and stays on one line, since the button has room
  // for just one.
  buy->priceText->autoSize = true;
  buy->priceText->maxSize = 44;
  buy->priceText->minSize = 22;
  buy->priceText->wrap = false;
  return buy;
}

void BuildSkinCard(GameObject& root) {
  engine::UiRect(root).Place({0.5f, 0.5f}, {0, 0}, kCardSize);
  kit::AddImage(root, kit::PanelSprite(engine::art::PanelStyle::Light, kCardSize));
  auto* card = root.AddComponent<game::SkinUI>();
  card->normal = Color::White();
  card->notEnough = Color{1.0f, 0.45f, 0.42f, 1};

  card->skinName = kit::AddText(root, "Name", "Skin", 44, {0, 262}, {400, 70});
  card->skinName->autoSize = true;
  card->skinName->maxSize = 44;
  card->skinName->minSize = 24;
  card->skinName->wrap = false;
  GameObject* glow = kit::Centered(root, "Glow", {0, 60}, {330, 330});
  kit::AddImage(*glow, kit::RaysSprite(330, Color{1, 0.9f, 0.55f, 1}), Color{1, 1, 1, 0.55f})
      ->raycastTarget = false;
  GameObject* picture = kit::Centered(root, "Picture", {0, 60}, {200, 300});
  card->image = kit::AddImage(*picture, {});
  card->image->preserveAspect = true;
  card->image->raycastTarget = false;

  // The check mark of the equipped skin: shown, not pressed.
  engine::Toggle* toggle =
      engine::ui::CreateToggle("EquippedToggle", &root, {},
                               engine::ui::IconSprite(Icon::Check, kit::ArtPixels(80), kit::kGreen),
                               {{-22, -96}, {80, 80}, engine::ui::kTopRight});
  // The toggle is made without a background sprite. Clearing the image's colour as well keeps a
  // plain box from showing behind the check mark.
  if (auto* background = toggle->GetGameObject().GetComponent<engine::Image>())
    background->SetColor(Color::Clear());
  toggle->SetInteractable(false);
  card->equippedToggle = toggle;

  // The advertisement price's cooldown, above the price buttons while it runs.
  GameObject* timer = kit::Centered(root, "AdCountdown", {0, -150}, {300, 60});
  engine::Label* countdown = kit::AddLabel(*timer, "00:00:00", 42, Color::White(), true);
  timer->SetActive(false);
  // The widget sits on the card's root and not on the timer object, which starts inactive; hiding
  // the countdown therefore does not disable the component that drives it.
  auto* widget = root.AddComponent<CountDownUI>();
  widget->_adCountdown = countdown;
  card->countDownUI = widget;

  // Two price buttons fill the group exactly: 200 + 20 + 200 = 420. Changing the button width or
  // the spacing means changing this width too.
  GameObject* group = kit::Centered(root, "BuyGroup", {0, -238}, {420, 120});
  auto* row = group->AddComponent<engine::LayoutGroup>();
  row->axis = engine::LayoutGroup::Axis::Horizontal;
  row->spacing = 20;
  row->fitContent = true;  // one price sits in the middle
  // Buttons for the largest possible number of prices are made up front, and prices[i] is the
  // object named "Price" plus i, so the order of this list matters.
  for (int i = 0; i < game::SkinSO::kMaxPrices; ++i)
    card->prices.push_back(AddPriceButton(*group, "Price" + std::to_string(i)));
  card->buyGroup = group;

  // The equip button and the "EQUIPPED" cover take the same place as the price group, at y -238,
  // so they are meant to be seen one at a time. SkinUI gets all three; only the cover starts
  // hidden here.
  card->equipButton =
      kit::AddButton(root, "EquipButton", ButtonColor::Blue, "EQUIP", {0, -238}, {320, 120});
  GameObject* cover = kit::Centered(root, "Equipped", {0, -238}, {320, 120});
  kit::AddImage(*cover, kit::PanelSprite(engine::art::PanelStyle::Dark, {320, 120}));
  kit::AddText(*cover, "Caption", "EQUIPPED", 44, {0, 4}, {300, 90}, kit::kGold, true);
  cover->SetActive(false);
  card->disableEquipButton = cover;
}

// The gem offers: the rewarded advertisement and the two offer walls.
void BuildGemOffers(GameObject& parent, const game::ShopAssets* assets) {
  const Vec2 size{940, 560};
  GameObject* box = kit::Centered(parent, "GemOffers", {0, 0}, size);
  kit::AddImage(*box, kit::PanelSprite(engine::art::PanelStyle::Light, size));
  auto* popup = box->AddComponent<AdsPopup>();
  // Without assets the popup's _gem is left unset, while the section itself is still built.
  if (assets) popup->_gem = assets->Currencies().Find(game::CurrencyType::kGem);
  GameObject* band = kit::Node(*box, "Ribbon", {0.5f, 1}, {0, 40}, {720, 150});
  kit::AddImage(*band,
                engine::ui::RibbonSprite(Color::White(), kit::ArtPixels(720), kit::ArtPixels(150)),
                kit::kPurple)
      ->raycastTarget = false;
  kit::AddText(*band, "Title", "FREE GEMS", 58, {0, 14}, {520, 90}, Color::White(), true);

  GameObject* ads = kit::Centered(*box, "Ads", {0, 95}, {860, 200});
  popup->_ads = ads;
  // Advertisements need the account's ad keys: the section shows only for an account with them.
  ads->AddComponent<Orvia::SDK::Ads::ShowHideAds>();
  GameObject* gems = kit::Centered(*ads, "Gems", {-320, 0}, {170, 170});
  // Without assets a drawn gem stands in for the bundle picture.
  kit::AddImage(*gems, assets ? assets->Gem().bundleSprite : kit::GemSprite(170))->raycastTarget =
      false;
  engine::Button* watch =
      kit::AddButton(*ads, "WatchAdButton", ButtonColor::Purple, "", {110, 0}, {560, 170});
  // The button has an empty caption of its own. Two children stretched over its face carry the
  // content instead: "Watch" with the video icon and text, and "AdCountdown", which starts hidden.
  // AdsPopup gets the first directly and the second through the countdown widget.
  popup->_watchAdButton = watch;
  GameObject* caption = kit::Stretched(watch->GetGameObject(), "Watch");
  GameObject* video = kit::Centered(*caption, "Video", {-190, 10}, {96, 96});
  kit::AddImage(*video, engine::ui::IconSprite(Icon::Video, kit::ArtPixels(96)))->raycastTarget =
      false;
  kit::AddText(*caption, "Caption", "WATCH VIDEO", 56, {50, 12}, {400, 100}, Color::White(), true);
  popup->_watch = caption;
  GameObject* timer = kit::Stretched(watch->GetGameObject(), "AdCountdown");
  engine::Label* countdown = kit::AddLabel(*timer, "00:00:00", 60, Color::White(), true);
  timer->SetActive(false);
  auto* widget = watch->GetGameObject().AddComponent<CountDownUI>();
  widget->_adCountdown = countdown;
  popup->_countDownUI = widget;

  // Makes one offer wall and returns its section together with the button inside it, as AdsPopup
  // holds the two separately. Sections are 420 wide and centred at x -225 and 225, so they run
  // from -435 to -15 and from 15 to 435, with a gap of 30 inside the 940 box.
  auto wall = [&](const std::string& name, Vec2 position, ButtonColor color,
                  const std::string& label) {
    GameObject* section = kit::Centered(*box, name, position, {420, 170});
    engine::Button* button =
        kit::AddButton(*section, name + "Button", color, "", {0, 0}, {420, 160});
    GameObject* star = kit::Centered(button->GetGameObject(), "Star", {-150, 10}, {80, 80});
    kit::AddImage(*star, engine::ui::IconSprite(Icon::Star, kit::ArtPixels(80), kit::kGold))
        ->raycastTarget = false;
    kit::AddText(button->GetGameObject(), "Caption", label, 46, {40, 12}, {300, 90}, Color::White(),
                 true);
    return std::make_pair(section, button);
  };
  auto [tapjoy, tapjoyButton] = wall("Tapjoy", {-225, -150}, ButtonColor::Blue, "OFFERS");
  auto [fyber, fyberButton] = wall("Fyber", {225, -150}, ButtonColor::Orange, "MORE OFFERS");
  popup->_tapjoy = tapjoy;
  popup->_tapjoyButton = tapjoyButton;
  popup->_fyber = fyber;
  popup->_fyberButton = fyberButton;
}

void BuildShop(GameObject& root) {
  auto* panel = root.AddComponent<ShopPanel>();
  auto* group = root.AddComponent<engine::CanvasGroup>();
  // The panel starts fully transparent, and FadeUI drives this same canvas group, so a show can
  // fade in from nothing.
  group->SetAlpha(0);
  auto* fade = root.AddComponent<game::FadeUI>();
  fade->canvasGroup = group;
  fade->_duration = kit::kFadeSeconds;
  panel->SetFadeUI(fade);
  // Null after a failed read; each later use tests it, so the shop still opens with its header,
  // offers and close button.
  const game::ShopAssets* assets = Assets();

  GameObject* background = kit::Stretched(root, "Background");
  kit::AddImage(*background, engine::UiSprite::Art("panels/shop/background", [] {
    return game::art::DepthBackground(kit::ArtPixels(1080), kit::ArtPixels(1920), 0.3f, 0.75f, 11);
  }));

  GameObject* band = kit::Node(root, "Ribbon", {0.5f, 1}, {0, -40}, {720, 170});
  kit::AddImage(*band,
                engine::ui::RibbonSprite(Color::White(), kit::ArtPixels(720), kit::ArtPixels(170)),
                kit::kOrange)
      ->raycastTarget = false;
  kit::AddText(*band, "Title", "SHOP", 80, {0, 16}, {500, 110}, Color::White(), true);
  GameObject* closeSlot = kit::Node(root, "Close", {1, 1}, {-40, -50}, {140, 140});
  engine::Image* close =
      kit::AddBadge(*closeSlot, "CloseButton", ButtonColor::Red, Icon::Close, {0, 0}, 140);
  panel->closeButton = close->GetGameObject().AddComponent<engine::Button>();
  close->GetGameObject().AddComponent<game::SoundButton>();

  GameObject* currencies = kit::Node(root, "Currencies", {0.5f, 1}, {0, -230}, {760, 120});
  auto* hud = currencies->AddComponent<game::CurrenciesHUD>();
  hud->coin = AddCurrency(*currencies, "Coin", {-190, 0},
                          assets ? assets->Currencies().Find(game::CurrencyType::kCoin) : nullptr);
  hud->gem = AddCurrency(*currencies, "Gem", {190, 0},
                         assets ? assets->Currencies().Find(game::CurrencyType::kGem) : nullptr);

  // Starting 380 below the top and 1520 high, the list ends at 1900, within the 1920 height the
  // background is drawn for. The space above it holds the ribbon, close button and currencies.
  engine::ui::ScrollView view = engine::ui::CreateScrollView(
      "Scroll", &root, {{0, -380}, {1020, 1520}, engine::ui::kTop}, 18);
  // The content's layout stacks the offers, the title and the skins with 30 between them, so their
  // own {0, 0} positions carry no meaning and the order in which they are created is their order
  // down the page.
  view.layout->spacing = 30;
  view.layout->padding = {0, 0, 20, 60};
  BuildGemOffers(view.content->GetGameObject(), assets);
  GameObject* title =
      kit::Centered(view.content->GetGameObject(), "DrillsTitle", {0, 0}, {940, 110});
  kit::AddLabel(*title, "DRILLS", 70, kit::kGold, true);

  // The width fits two cards and the gap: 450 + 40 + 450 = 940. The height starts at 0 and
  // fitContent lets it grow with the cards: five cards make three rows, 3 * 640 + 2 * 40 = 2000.
  GameObject* skins = kit::Centered(view.content->GetGameObject(), "Skins", {0, 0}, {940, 0});
  auto* grid = skins->AddComponent<engine::LayoutGroup>();
  grid->axis = engine::LayoutGroup::Axis::Grid;
  grid->cellSize = kCardSize;
  grid->gridSpacing = {40, 40};
  grid->columns = 2;
  grid->fitContent = true;
  auto* list = skins->AddComponent<game::SkinPopup>();
  if (assets) list->skins = assets->Skins();
  list->cardTemplate = kCardTemplate;
  // The container is the object that carries the grid, so cards put into it are arranged without
  // positions of their own.
  list->skinContainer = skins;
  list->_shopScroll = view.scrollbar;
}

}  // namespace

void ShopPanel::RegisterTemplate() {
  // The card is registered along with the panel because SkinPopup knows it by name only.
  engine::Resources::RegisterTemplate(kCardTemplate, BuildSkinCard);
  kit::RegisterPanel(kPanelId, BuildShop);
}

void ShopPanel::Awake() {
  if (engine::Button* button = closeButton.Get()) {
    // The listener holds a Ref and not a bare pointer, so a press after the panel is gone does
    // nothing.
    engine::Ref<ShopPanel> self = this;
    button->onClick.AddListener([self] {
      if (ShopPanel* panel = self.Get()) panel->Hide();
    });
  }
}

void ShopPanel::Show(Action callback) {
  // Analytics must not keep the shop from opening: a missing service is skipped, and an exception
  // is logged and dropped.
  try {
    if (IOrviaAnalytics* analytics = game::CurrentAnalytics()) analytics->LogEvent("open_shop");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ShopPanel: the analytics event failed: ") + e.what());
  }
  // The sections are checked before the base show, so the panel does not appear with outdated
  // offers. The `true` includes inactive objects in the search, which matters because the panel
  // may still be hidden at this point.
  if (AdsPopup* offers = GetGameObject().GetComponentInChildren<AdsPopup>(true))
    offers->CheckSections();
  BasePanel::Show(std::move(callback));
}

}  // namespace Quarvex::Interface::Panels
