/*
 * Runs one skin card: presses become either an equip event or a purchase flow, and a flow changes
 * the saved record before the card is redrawn. Setup stores a copy of the asset and hands the
 * record to ShowRecord; until then `data` is empty and the price helpers return early. PayFlow and
 * WatchAdsToEarn both finish a purchase through OnBuyCompleted. What reaches beyond the card, such
 * as deselecting other cards or opening the shortage popup, is left to the listeners of its
 * events.
 */
#include "game/ui/skin_ui.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/shell/game_manager.h"
#include "game/ui/confirm_popup.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_manager.h"
#include "game/ui/reward_panel.h"
#include "game/ui/services_access.h"

namespace game {

namespace {

constexpr int kShopPosition = 1;  // RewardAdsPosition Shop

// A price without a currency matches nothing, so Buy ignores it and CheckPrice leaves its colour
// alone.
bool IsCurrency(const Price& price, const char* id) {
  return price.currencyID && price.currencyID->id == id;
}

}  // namespace

bool SkinUI::IsSelected() const {
  engine::Toggle* toggle = equippedToggle.Get();
  return toggle && toggle->IsOn();
}

// The cover over the equip button is not touched here; OnEquip, the toggle's listener, switches
// it.
void SkinUI::SetIsSelected(bool value) {
  if (engine::Toggle* toggle = equippedToggle.Get()) toggle->SetIsOn(value);
}

void SkinUI::Awake() {
  engine::Ref<SkinUI> self = this;
  if (engine::Button* button = equipButton.Get()) {
    button->onClick.AddListener([self] {
      if (SkinUI* card = self.Get()) card->Equip();
    });
  }
  if (engine::Toggle* toggle = equippedToggle.Get()) {
    toggle->onValueChanged.AddListener([self](bool isOn) {
      if (SkinUI* card = self.Get()) card->OnEquip(isOn);
    });
  }
  if (CountDownUI* widget = countDownUI.Get()) {
    widget->fileName = kCooldownKey;
    widget->OnWatchedAd().Add([self](bool isOn) {
      if (SkinUI* card = self.Get()) card->OnAdCountDowned(isOn);
    });
  }
  // The user's events belong to the SDK, not to the card, so the handles are kept for OnDestroy to
  // remove exactly these two listeners.
  if (IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinUI")) {
    IOrviaUser<::GameData>& user = sdk->GetUser();
    coinHandle_ = user.onChangeCoin().Add([self](int value) {
      if (SkinUI* card = self.Get()) card->SetPriceColor(value);
    });
    moneyHandle_ = user.onChangeMoney().Add([self](int value) {
      if (SkinUI* card = self.Get()) card->SetPriceColor(value);
    });
  }
  // The listener above reports changes only, so the cover is matched once to the state the toggle
  // starts with.
  OnEquip(IsSelected());
}

void SkinUI::OnEnable() {
  CheckAdCooldown();
}

void SkinUI::OnDestroy() {
  if (engine::Button* button = equipButton.Get()) button->onClick.RemoveAllListeners();
  if (IOrviaSDK<::GameData>* sdk = CurrentSdk()) {
    IOrviaUser<::GameData>& user = sdk->GetUser();
    if (coinHandle_) user.onChangeCoin().Remove(coinHandle_);
    if (moneyHandle_) user.onChangeMoney().Remove(moneyHandle_);
  }
  coinHandle_ = moneyHandle_ = 0;
  // From here on a flow that is still running raises its events to nobody. Dropping the
  // transaction listeners also lets go of the busy state they hold.
  onEquipped.Clear();
  onNotEnough.Clear();
  onAdNotAvailable.Clear();
  onTransactionStart.Clear();
  onTransactionEnd.Clear();
}

// Call it once per card: each call adds another OnBuy listener to the buttons, so after a second
// call one press would start two purchases. A changed record goes through ShowRecord instead.
void SkinUI::Setup(const SkinSO& skinData, std::shared_ptr<Skin> skin) {
  if (CountDownUI* widget = countDownUI.Get()) widget->fileName = kCooldownKey;
  // Has to be set before CheckPrice and ShowRecord run, as both do nothing while it is empty.
  data = skinData;
  if (engine::Label* label = skinName.Get()) label->SetText(skinData.name);
  if (engine::Image* picture = image.Get()) picture->SetSprite(skinData.sprite);
  engine::Ref<SkinUI> self = this;
  for (size_t i = 0; i < prices.size(); ++i) {
    BuyButton* button = prices[i].Get();
    if (!button) continue;
    // The template may carry more buttons than the skin has prices: with 3 buttons and 2 prices
    // the third is hidden. It may have been shown in the template, so the other branch activates
    // explicitly too.
    if (i >= skinData.prices.size()) {
      button->GetGameObject().SetActive(false);
      continue;
    }
    button->GetGameObject().SetActive(true);
    const Price& price = skinData.prices[i];
    button->Setup(price);
    CheckPrice(static_cast<int>(i));
    const int index = static_cast<int>(i);
    button->OnBuy().Add([self, index](const std::optional<Price>& pressed) {
      SkinUI* card = self.Get();
      if (!card) return;
      if (!pressed) {
        engine::Log::Warning("SkinUI: a price button without a price was pressed");
        return;
      }
      card->Buy(index, *pressed);
      card->SetPriceColor();
    });
  }
  // Comes after the buttons' own Setup, so the count of advertisements still to watch is the text
  // that remains.
  ShowRecord(std::move(skin));
}

void SkinUI::ShowRecord(std::shared_ptr<Skin> skin) {
  record_ = std::move(skin);
  if (!data) return;
  for (size_t i = 0; i < prices.size() && i < data->prices.size(); ++i) {
    BuyButton* button = prices[i].Get();
    engine::Label* text = button ? button->PriceText() : nullptr;
    const Price& price = data->prices[i];
    if (!text || !IsCurrency(price, CurrencyType::kAds)) continue;
    const int watched = record_ ? record_->watchedAds : 0;
    // A price of 5 with 2 watched shows 3; with 7 watched it shows 0, not -2.
    text->SetText(std::to_string(std::max(0, price.amount - watched)));
  }
  // A missing record counts as not owned, so the price buttons are shown.
  OnSwitchEquipment(record_ && record_->isPurchased);
  CheckAdCooldown();
}

void SkinUI::Buy(int buttonIndex, const Price& price) {
  engine::Ref<SkinUI> self = this;
  const bool coin = IsCurrency(price, CurrencyType::kCoin);
  if (coin || IsCurrency(price, CurrencyType::kGem)) {
    PanelManager* panels = PanelManager::Instance();
    auto* confirm = panels ? panels->ShowPanel<ConfirmPopup>(panel_ids::kConfirmPopup) : nullptr;
    if (!confirm) {
      engine::Log::Error("SkinUI: no \"ConfirmPopup\" to confirm the purchase with");
      return;
    }
    // The price is captured by value, because the reference passed to Buy need not live until the
    // player confirms.
    confirm->Setup([self, price, coin] {
      if (SkinUI* card = self.Get())
        card->Own(coin ? card->BuyWithCoin(price) : card->BuyWithGem(price)).Forget();
    });
    SavePlayerData();
  } else if (IsCurrency(price, CurrencyType::kAds)) {
    Own(WatchAdsToEarn(buttonIndex, price)).Forget();
  }
}

engine::Task<void> SkinUI::BuyWithCoin(Price price) {
  return PayFlow(std::move(price), false);
}

engine::Task<void> SkinUI::BuyWithGem(Price price) {
  return PayFlow(std::move(price), true);
}

// Pays, then completes the purchase inside the same transaction, so the end is raised only after
// the push and the reward panel. The flow has its own start and end around those the facade
// reports through the two callbacks.
engine::Task<void> SkinUI::PayFlow(Price price, bool gems) {
  IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinUI");
  if (!sdk) co_return;
  engine::Ref<SkinUI> self = this;
  // The facade's start and end raise the card's events too. A start it left open (it raised
  // before its end) is ended with the flow below, so every start the flow caused is ended.
  auto open = std::make_shared<int>(0);
  const std::function<void()> start = [self, open] {
    ++*open;
    if (SkinUI* card = self.Get()) card->onTransactionStart.Invoke();
  };
  const std::function<void()> end = [self, open] {
    // An end without an open start is dropped. The count therefore never falls below 0, and an end
    // the facade sends after the loop below has closed everything raises nothing.
    if (*open == 0) return;
    --*open;
    if (SkinUI* card = self.Get()) card->onTransactionEnd.Invoke();
  };
  std::exception_ptr error;
  try {
    const int balance = gems ? sdk->Gem() : sdk->Coin();
    // Tested before the flow's own start is raised, so leaving here owes no end. With a balance of
    // 80 and a price of 100 the shortage is reported; exactly 100 goes on to pay.
    if (balance < price.amount) {
      onNotEnough.Invoke(price.currencyID);
      co_return;
    }
    onTransactionStart.Invoke();
    bool paid = false;
    if (gems) {
      paid = co_await sdk->UseGemAsync(price.amount, start, end);
    } else {
      // Coins are spent by adding a negative amount: a price of 100 becomes -100.
      paid = co_await sdk->AddCoinAsync(-price.amount, start, end);
    }
    if (paid) co_await Own(OnBuyCompleted());
  } catch (...) {
    // Kept for later instead of handled here, because the facade's open starts must be closed on
    // success and failure alike, before the flow's own end.
    error = std::current_exception();
  }
  while (*open > 0) end();
  if (error) {
    AbortFlow(gems ? "gem purchase" : "coin purchase", error);
    co_return;
  }
  onTransactionEnd.Invoke();
}

// Marks the record and writes the device copy before the push, so the purchase is already stored
// when the server cannot be reached. A push error is caught, and the reward panel is shown in that
// case too.
engine::Task<void> SkinUI::OnBuyCompleted() {
  if (Skin* record = Record()) record->isPurchased = true;
  OnSwitchEquipment(true);
  SavePlayerData();
  try {
    if (GameManager* manager = GameManager::Instance()) co_await manager->PushPlayerData();
  } catch (const std::exception& e) {
    // The device copy is written; the next save carries the purchase to the server.
    engine::Log::Error(std::string("SkinUI: the game data could not be pushed: ") + e.what());
  }
  PanelManager* panels = PanelManager::Instance();
  if (auto* reward = panels ? panels->ShowPanel<RewardPanel>(panel_ids::kRewardPanel) : nullptr)
    reward->Setup(data ? data->sprite : engine::UiSprite{}, 0);
}

engine::Task<void> SkinUI::WatchAdsToEarn(int buttonIndex, Price price) {
  IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinUI");
  if (!sdk) co_return;
  onTransactionStart.Invoke();
  RequestResult result = RequestResult::Fail;
  try {
    result = co_await sdk->ShowVideoRewardAsync(kShopPosition, kCooldownKey, kPlacement);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SkinUI: the rewarded advertisement failed: ") + e.what());
  }
  // Also taken when the call raised, as the result is then still Fail. The end is raised before
  // the notice, so the transaction is closed by the time a listener opens its popup.
  if (result != RequestResult::Success) {
    engine::Log::Info("<color=red>No Ads</color>");
    onTransactionEnd.Invoke();
    onAdNotAvailable.Invoke();
    co_return;
  }
  std::exception_ptr error;
  try {
    Skin* record = Record();
    // Caught below and passed to AbortFlow, which raises the end.
    if (!record) throw std::logic_error("no saved record for the skin");
    // Stops at the largest int, since signed overflow is undefined.
    if (record->watchedAds < std::numeric_limits<int>::max()) ++record->watchedAds;
    engine::Log::Info(std::to_string(record->watchedAds));
    // Copied for use after the push: the game data can be reloaded during that wait, and the raw
    // record pointer may then no longer be valid.
    const int watched = record->watchedAds;
    if (IsCurrency(price, CurrencyType::kAds)) {
      // A negative index becomes a huge size_t and fails the bounds test, which leaves the button
      // null.
      const size_t index = static_cast<size_t>(buttonIndex);
      BuyButton* button = index < prices.size() ? prices[index].Get() : nullptr;
      engine::Label* text = button ? button->PriceText() : nullptr;
      if (text) text->SetText(std::to_string(std::max(0, price.amount - watched)));
      SavePlayerData();
      if (GameManager* manager = GameManager::Instance()) co_await manager->PushPlayerData();
      if (text) engine::Log::Info(text->Text());
    }
    // The next advertisement waits for the cooldown that this one started.
    if (CountDownUI* widget = countDownUI.Get()) {
      widget->SaveWatchTime();
      widget->CheckCanWatchAd();
    }
    // With a price of 3 the first two advertisements only raise the count and the third unlocks
    // the skin. The comparison also holds if the count is already past the price.
    if (watched >= price.amount) co_await Own(OnBuyCompleted());
    SavePlayerData();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    AbortFlow("advertisement unlock", error);
    co_return;
  }
  onTransactionEnd.Invoke();
}

// Raises the flow's own end, so the caller must return right after it or the end would be raised
// twice.
void SkinUI::AbortFlow(const char* flow, std::exception_ptr error) {
  engine::Log::Error(std::string("SkinUI: the ") + flow +
                     " failed: " + engine::DescribeError(error));
  onTransactionEnd.Invoke();
}

// A failed write is logged and goes no further, so the purchase flow that asked for it carries on.
void SkinUI::SavePlayerData() {
  try {
    if (IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinUI")) sdk->SaveLocalPlayerData();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SkinUI: the player's data could not be saved: ") + e.what());
  }
}

// Listeners run first and may update the selection of every card; this card is then switched on
// even if nobody listens.
void SkinUI::Equip() {
  onEquipped.Invoke();
  SetIsSelected(true);
}

void SkinUI::OnEquip(bool isOn) {
  if (engine::GameObject* cover = disableEquipButton.Get()) cover->SetActive(isOn);
}

// While the cooldown runs, the remaining count is hidden and the advertisement button cannot be
// pressed; both return when the widget reports true.
void SkinUI::OnAdCountDowned(bool isOn) {
  BuyButton* button = AdsButton();
  if (!button) return;
  if (engine::Label* text = button->PriceText()) text->GetGameObject().SetActive(isOn);
  if (engine::Button* b = button->GetButton()) b->SetInteractable(isOn);
}

// Shows either the price buttons or the equip button, never both.
void SkinUI::OnSwitchEquipment(bool isPurchased) {
  if (engine::GameObject* group = buyGroup.Get()) group->SetActive(!isPurchased);
  if (engine::Button* button = equipButton.Get()) button->GetGameObject().SetActive(isPurchased);
}

void SkinUI::CheckPrice(int i) {
  if (!data || i < 0 || static_cast<size_t>(i) >= data->prices.size() ||
      static_cast<size_t>(i) >= prices.size())
    return;
  const Price& price = data->prices[static_cast<size_t>(i)];
  const bool coin = IsCurrency(price, CurrencyType::kCoin);
  if (!coin && !IsCurrency(price, CurrencyType::kGem)) return;
  IOrviaSDK<::GameData>* sdk = CurrentSdk();
  BuyButton* button = prices[static_cast<size_t>(i)].Get();
  engine::Label* text = button ? button->PriceText() : nullptr;
  if (!sdk || !text) return;
  const int balance = coin ? sdk->Coin() : sdk->Gem();
  // Uses the same comparison as PayFlow, so the colour agrees with what a press would do: for a
  // price of 100, 99 is shown as too little and 100 as enough.
  text->SetColor(balance < price.amount ? notEnough : normal);
}

void SkinUI::SetPriceColor() {
  if (!data) return;
  for (size_t i = 0; i < data->prices.size(); ++i) CheckPrice(static_cast<int>(i));
}

// The value is ignored because the coin and money events share this handler and it does not tell
// which balance changed; CheckPrice reads the balances again.
void SkinUI::SetPriceColor(int /*value*/) {
  SetPriceColor();
}

BuyButton* SkinUI::AdsButton() const {
  if (!data) return nullptr;
  for (size_t i = 0; i < prices.size() && i < data->prices.size(); ++i) {
    if (IsCurrency(data->prices[i], CurrencyType::kAds)) return prices[i].Get();
  }
  return nullptr;
}

void SkinUI::CheckAdCooldown() {
  // OnEnable can run before Setup, when AdsButton is still null. An owned skin needs no check, as
  // its price buttons are hidden.
  if (!AdsButton() || (record_ && record_->isPurchased)) return;
  if (CountDownUI* widget = countDownUI.Get()) widget->CheckCanWatchAd();
}

// The map comes first because a reload can replace the records. The pointer is owned by the map's
// entry or by record_, so do not keep it across a co_await.
Skin* SkinUI::Record() const {
  if (!data) return nullptr;
  if (IOrviaSDK<::GameData>* sdk = CurrentSdk()) {
    if (std::shared_ptr<::GameData> gameData = sdk->GameData()) {
      const auto& map = gameData->SkinDict();
      if (auto it = map.find(data->id); it != map.end() && it->second) return it->second.get();
    }
  }
  return record_.get();
}

}  // namespace game
