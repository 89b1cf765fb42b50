#pragma once
// The skin list of the shop. Once the player is logged in it makes sure every skin asset has
// a saved record (a missing one is appended, owned only for the first asset, and the data is
// pushed with the busy overlay up), builds one card per asset, paired with the record of the
// same id, and handles the cards' requests: equip (one card selected, the drill's skin
// replaced, the data saved and pushed), not enough coins or gems (the matching popup; Yes goes
// back to the menu after 0.6 s, or scrolls the shop to the gem offers) and advertisement not
// available (the notice).
//
// The list is built once per instance; hidden before the login ends, it is built at the next
// enable. An equipped index outside the list selects card 0, as the drill then shows skin 0.
// When a login, refresh or merge reloads the game data, the built cards take the new records
// and the selection follows the equipped skin.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/ui/scrollbar.h"
#include "game/shell/skin_so.h"
#include "game/ui/skin_ui.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"

namespace game {

class SkinPopup : public engine::Component {
 public:
  static constexpr double kBackToMainDelaySeconds = 0.6;
  static constexpr float kScrollSeconds = 0.1f;

  // Designer-set.
  std::vector<SkinSO> skins;  // in shop order
  std::string cardTemplate;   // a template whose root carries a SkinUI
  engine::Ref<engine::GameObject> skinContainer;
  engine::Ref<engine::Scrollbar> _shopScroll;

  const std::vector<engine::Ref<SkinUI>>& Skinviews() const { return skinviews; }
  bool IsBuilt() const { return built_; }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> StartRoutine();
  void SetupSkinviews(bool isSetupNewSkin);
  // Card i's record in `data`, found by its asset's id (appended when missing) and put in the
  // skin map.
  std::shared_ptr<Skin> PairRecord(::GameData& data, size_t i) const;
  // The card of the equipped skin: 0 for an index outside the list (logged).
  int EquippedCard(const ::GameData& data) const;
  void OnGameDataReloaded();
  static void SaveLocalPlayerData(IOrviaSDK<::GameData>& sdk);
  // Whether some asset has no record yet (or the counts differ).
  bool NeedsNewRecords() const;
  void SaveGameData();
  engine::Task<void> SaveNewData();
  void OnEquipSkin(int index);
  void OnNotEnough(const CurrencyRef& currencyType);
  engine::Task<void> BackToMainLater();
  void BackToMain();
  void OnAdsNotAvailable();

  std::vector<engine::Ref<SkinUI>> skinviews;
  bool started_ = false;
  bool built_ = false;
  // The listener this list keeps on a not-enough popup's Yes, replaced on the next show.
  std::string lackPopupId_;
  int lackYesHandle_ = 0;
  int reLoadHandle_ = 0;
};

}  // namespace game
