/*
 * Turns the designer's skin assets into shop cards and carries out what the cards ask for. Start
 * and OnEnable launch a routine that polls for the login, then SetupSkinviews completes the saved
 * records, creates the cards and subscribes to their events. One index links skins, skinviews and
 * equippedSkin, while saved records are matched by id. Listeners keep a Ref to the popup and test
 * it on each call, so an event that arrives after the popup is gone does nothing.
 */
#include "game/ui/skin_popup.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/shell/busy_scope.h"
#include "game/shell/drill_skin_hook.h"
#include "game/shell/game_manager.h"
#include "game/ui/lack_of_resources_panel.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_manager.h"
#include "game/ui/services_access.h"

namespace game {

namespace {

// Skips null entries and returns the first match, so with duplicate ids the earlier record wins.
// Null means that no record has this id.
std::shared_ptr<Skin> FindRecord(const ::GameData::SkinList& list, const std::string& id) {
  for (const auto& record : list) {
    if (record && record->id == id) return record;
  }
  return nullptr;
}

}  // namespace

void SkinPopup::Start() {
  started_ = true;
  if (IOrviaSDK<::GameData>* sdk = CurrentSdk()) {
    engine::Ref<SkinPopup> self = this;
    // Without an SDK the handle stays 0, which OnDestroy takes as nothing to remove.
    reLoadHandle_ = sdk->GetUser().onReLoadGameData().Add([self] {
      if (SkinPopup* popup = self.Get()) popup->OnGameDataReloaded();
    });
  }
  StartCoroutine(StartRoutine());
}

// started_ keeps an enable that comes before Start from launching a routine, and built_ keeps
// later ones from building a second list.
void SkinPopup::OnEnable() {
  // Hidden while it waited for the login, the list is built now.
  if (started_ && !built_) StartCoroutine(StartRoutine());
}

void SkinPopup::OnDestroy() {
  PanelManager* panels = PanelManager::Instance();
  if (lackYesHandle_ && panels) {
    // The popup is looked up again by its id, since no pointer to it is kept and the panel may be
    // gone by now.
    if (auto* popup = panels->Get<LackOfResourcesPanel>(lackPopupId_))
      popup->YesAction().Remove(lackYesHandle_);
  }
  lackYesHandle_ = 0;
  IOrviaSDK<::GameData>* sdk = CurrentSdk();
  if (reLoadHandle_ && sdk) sdk->GetUser().onReLoadGameData().Remove(reLoadHandle_);
  reLoadHandle_ = 0;
}

engine::Task<void> SkinPopup::StartRoutine() {
  for (;;) {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->IsLogged()) break;
    co_await engine::EndOfFrame();
  }
  IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinPopup");
  // built_ is tested again after the wait because routines from Start and OnEnable can wait side
  // by side. Nothing suspends between this test and the point where SetupSkinviews sets the flag,
  // so only the first one builds.
  if (!sdk || built_) co_return;
  engine::Log::Info("--> " + std::to_string(sdk->GameData()->SkinInfos().size()));
  // Must be asked before SetupSkinviews, which appends the missing records and so changes the
  // answer.
  if (NeedsNewRecords()) {
    SetupSkinviews(true);
    // Owned apart from this routine, so a hidden shop still takes the overlay down.
    co_await Own(SaveNewData());
  } else {
    SetupSkinviews(false);
  }
  co_await engine::EndOfFrame();
}

// The count is compared as well as the ids: with 5 assets and 6 records this is true even if each
// asset has its record. SetupSkinviews then appends nothing, but the data is still pushed.
bool SkinPopup::NeedsNewRecords() const {
  IOrviaSDK<::GameData>* sdk = CurrentSdk();
  if (!sdk) return false;
  const auto& list = sdk->GameData()->SkinInfos();
  if (list.empty() || list.size() != skins.size()) return true;
  for (const SkinSO& skin : skins) {
    if (!FindRecord(list, skin.id)) return true;
  }
  return false;
}

void SkinPopup::SetupSkinviews(bool isSetupNewSkin) {
  IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinPopup");
  if (!sdk) return;
  // Set before the cards are made, so a template error below also counts as built: the cards made
  // so far stay and no later enable tries again.
  built_ = true;
  std::shared_ptr<::GameData> data = sdk->GameData();
  ::GameData::SkinList& list = data->SkinInfos();
  if (isSetupNewSkin) {
    for (size_t j = 0; j < skins.size(); ++j) {
      if (!FindRecord(list, skins[j].id))
        list.push_back(std::make_shared<Skin>(skins[j].id, 0, j == 0));
    }
  }
  const int equipped = EquippedCard(*data);
  engine::Ref<SkinPopup> self = this;
  for (size_t i = 0; i < skins.size(); ++i) {
    engine::GameObject* object = nullptr;
    try {
      object = engine::Instantiate(cardTemplate, skinContainer.Get());
    } catch (const engine::AssetError& error) {
      engine::Log::Error(std::string("SkinPopup: ") + error.what());
      return;
    }
    SkinUI* card = object->GetComponent<SkinUI>();
    if (!card) {
      engine::Log::Error("SkinPopup: the card template \"" + cardTemplate + "\" has no SkinUI");
      engine::Destroy(object);
      return;
    }
    card->SetIsSelected(static_cast<int>(i) == equipped);
    // The card's starts and ends as scopes of its own: held by these listeners, they are
    // released when the card goes, whatever its flows left open.
    auto busy = std::make_shared<BusyTransaction>();
    card->onTransactionStart.Add([busy] { busy->Start(); });
    card->onTransactionEnd.Add([busy] { busy->End(); });
    // Copied into the listener, as the loop counter moves on. Cards are pushed in loop order
    // without gaps, so it is the card's position in both skins and skinviews.
    const int index = static_cast<int>(i);
    card->OnEquiped().Add([self, index] {
      if (SkinPopup* popup = self.Get()) popup->OnEquipSkin(index);
    });
    card->OnNotEnough().Add([self](const CurrencyRef& type) {
      if (SkinPopup* popup = self.Get()) popup->OnNotEnough(type);
    });
    card->OnAdNotAvailable().Add([self] {
      if (SkinPopup* popup = self.Get()) popup->OnAdsNotAvailable();
    });
    card->Setup(skins[i], PairRecord(*data, i));
    skinviews.push_back(card);
  }
  engine::Canvas::ForceUpdateCanvases();
  SaveLocalPlayerData(*sdk);
}

// Changes the data it is given although the method is const. The map entry is overwritten each
// time, so SkinUI::Record, which looks in the map first, reaches the same object as the list. The
// caller must keep i below skins.size().
std::shared_ptr<Skin> SkinPopup::PairRecord(::GameData& data, size_t i) const {
  // Paired by id, so records stored in another order cannot swap two skins' states.
  std::shared_ptr<Skin> record = FindRecord(data.SkinInfos(), skins[i].id);
  if (!record) {
    record = std::make_shared<Skin>(skins[i].id, 0, i == 0);
    data.SkinInfos().push_back(record);
  }
  data.SkinDict()[skins[i].id] = record;
  return record;
}

// With 4 skins, 3 is returned as it is, while 4 or -1 gives 0. The stored index is left alone;
// only the shown selection falls back. An empty skin list also gives 0, so compare the result with
// card positions instead of indexing with it.
int SkinPopup::EquippedCard(const ::GameData& data) const {
  const int equipped = data.equippedSkin;
  if (equipped >= 0 && static_cast<size_t>(equipped) < skins.size()) return equipped;
  engine::Log::Warning("SkinPopup: equipped skin " + std::to_string(equipped) + " is outside the " +
                       std::to_string(skins.size()) + " skins; showing skin 0");
  return 0;
}

void SkinPopup::OnGameDataReloaded() {
  IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinPopup");
  if (!sdk || !built_) return;  // a list not built yet reads the new data when it is
  std::shared_ptr<::GameData> data = sdk->GameData();
  const int equipped = EquippedCard(*data);
  // Bounded by both lists, since skinviews is shorter than skins when building stopped at a
  // template error.
  for (size_t i = 0; i < skinviews.size() && i < skins.size(); ++i) {
    SkinUI* card = skinviews[i].Get();
    if (!card) continue;
    card->ShowRecord(PairRecord(*data, i));
    card->SetIsSelected(static_cast<int>(i) == equipped);
  }
  SaveLocalPlayerData(*sdk);
}

// Errors end here, so a failed write to the device does not interrupt building, reloading or
// equipping.
void SkinPopup::SaveLocalPlayerData(IOrviaSDK<::GameData>& sdk) {
  try {
    sdk.SaveLocalPlayerData();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SkinPopup: the player's data could not be saved: ") + e.what());
  }
}

engine::Task<void> SkinPopup::SaveNewData() {
  BusyScope busy = BusyScope::Take();
  // Stays Fail when there is no manager or the push raises, so both cases are logged as a failed
  // save. The busy scope lives in the coroutine's frame and is therefore held across the push.
  RequestResult result = RequestResult::Fail;
  try {
    if (GameManager* manager = GameManager::Instance()) result = co_await manager->PushPlayerData();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SkinPopup: the game data could not be pushed: ") + e.what());
  }
  engine::Log::Info(result == RequestResult::Success ? "<color=green>Save data success</color>"
                                                     : "<color=red>Save data fail</color>");
}

// The push is not awaited: the device copy is written without waiting for the server, and a push
// that fails does not prevent it.
void SkinPopup::SaveGameData() {
  Own(SaveNewData()).Forget();
  if (IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinPopup")) SaveLocalPlayerData(*sdk);
}

void SkinPopup::OnEquipSkin(int index) {
  IOrviaSDK<::GameData>* sdk = CurrentSdk("SkinPopup");
  if (!sdk || index < 0 || static_cast<size_t>(index) >= skins.size()) return;
  // The index is stored first because SaveGameData at the end writes and pushes it.
  sdk->GameData()->equippedSkin = index;
  for (size_t k = 0; k < skinviews.size(); ++k) {
    if (SkinUI* card = skinviews[k].Get()) card->SetIsSelected(static_cast<int>(k) == index);
  }
  DrillSkinHook::Wear(skins[static_cast<size_t>(index)]);
  SaveGameData();
}

void SkinPopup::OnNotEnough(const CurrencyRef& currencyType) {
  if (!currencyType) return;
  const bool coin = currencyType->id == CurrencyType::kCoin;
  // Only coins and gems have a popup; a shortage in another currency is ignored.
  if (!coin && currencyType->id != CurrencyType::kGem) return;
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  const std::string id = coin ? panel_ids::kLackOfCoinPopup : panel_ids::kLackOfGemPopup;
  auto* popup = panels->ShowPanel<LackOfResourcesPanel>(id);
  if (!popup) return;
  // One listener of this list at a time: one the player left with No is replaced.
  if (lackYesHandle_) {
    // lackPopupId_ still names the earlier popup here, which can be the coin one while the gem one
    // is now shown. It has to be read before the new id replaces it.
    if (auto* earlier = panels->Get<LackOfResourcesPanel>(lackPopupId_))
      earlier->YesAction().Remove(lackYesHandle_);
  }
  lackPopupId_ = id;
  engine::Ref<SkinPopup> self = this;
  lackYesHandle_ = popup->YesAction().Add([self, id, coin] {
    SkinPopup* list = self.Get();
    PanelManager* manager = PanelManager::Instance();
    if (!list || !manager) return;
    manager->HidePanel(id);
    auto* shown = manager->Get<LackOfResourcesPanel>(id);
    // Reset together with the Clear that drops the listener, so neither OnDestroy nor the next
    // show tries to remove a handle that is no longer valid.
    list->lackYesHandle_ = 0;
    if (coin) {
      if (shown) shown->YesAction().Clear();
      list->Own(list->BackToMainLater()).Forget();
      return;
    }
    if (engine::Scrollbar* bar = list->_shopScroll.Get()) {
      // The tween can outlast the scrollbar, so each step tests the Ref. If the bar is gone, the
      // getter answers 1, the tween's own end value, and the setter does nothing.
      engine::Ref<engine::Scrollbar> target = bar;
      engine::Tweens::To(
          bar, [target] { return target ? target->Value() : 1.0f; },
          [target](float value) {
            if (engine::Scrollbar* b = target.Get()) b->SetValue(value);
          },
          1, kScrollSeconds);
    }
    if (shown) shown->YesAction().Clear();
  });
}

engine::Task<void> SkinPopup::BackToMainLater() {
  co_await engine::Delay(kBackToMainDelaySeconds, engine::TimeKind::Scaled);
  BackToMain();
}

void SkinPopup::BackToMain() {
  if (PanelManager* panels = PanelManager::Instance()) {
    panels->HidePanel(panel_ids::kShopMenuPanel);
    panels->ShowPanel(panel_ids::kMainMenuPanel);
  }
}

void SkinPopup::OnAdsNotAvailable() {
  if (PanelManager* panels = PanelManager::Instance())
    panels->ShowPanel(panel_ids::kAdsNotAvailablePopup);
}

}  // namespace game
