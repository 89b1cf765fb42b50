#pragma once
// The templates of the generic panels and popups, each registered under its panel id:
// "InitPanel", "InGameLoadingPanel", "RewardPanel", "ConfirmPopup", "LackOfCoinPopup",
// "LackOfGemPopup", the four notice popups and "NotEnoughCurrencyPanel". Scenes list the ids
// they use in their PanelManager.
#include <string>
#include <vector>

namespace game {

class GenericPanels {
 public:
  // Registers every template (again: the same builders).
  static void Register();
  // The ids registered by Register, in a fixed order.
  static const std::vector<std::string>& Ids();
};

}  // namespace game
