#pragma once
// The panel ids the game shows and hides by code. The classes marked * must be the class of
// the template registered under the id (the code fetches the panel as that class).
namespace game::panel_ids {

inline constexpr const char* kInitPanel = "InitPanel";                    // InitPanel*
inline constexpr const char* kMainMenuPanel = "MainMenuPanel";            // MainPanel*
inline constexpr const char* kShopMenuPanel = "ShopMenuPanel";            // ShopPanel
inline constexpr const char* kSettingPopup = "SettingPopup";              // SettingPopup
inline constexpr const char* kGameOver = "GameOver";                      // GameOverPanel*
inline constexpr const char* kRewardPanel = "RewardPanel";                // RewardPanel*
inline constexpr const char* kConfirmPopup = "ConfirmPopup";              // ConfirmPopup*
inline constexpr const char* kLackOfCoinPopup = "LackOfCoinPopup";        // LackOfResourcesPanel*
inline constexpr const char* kLackOfGemPopup = "LackOfGemPopup";          // LackOfResourcesPanel*
inline constexpr const char* kInGameLoadingPanel = "InGameLoadingPanel";  // LoadingPanel
inline constexpr const char* kInternetNotAvailablePopup = "InternetNotAvailablePopup";
inline constexpr const char* kAdsNotAvailablePopup = "AdsNotAvailablePopup";
inline constexpr const char* kTapjoyNotAvailablePopup = "TapjoyNotAvailablePopup";
inline constexpr const char* kFyberNotAvailablePopup = "FyberNotAvailablePopup";
// Not shown by code; a template for designers.
inline constexpr const char* kNotEnoughCurrencyPanel = "NotEnoughCurrencyPanel";

}  // namespace game::panel_ids
