// The main menu and the settings popup over a scripted facade: the scores, the buttons and
// the two switches with what they store.
#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "services/account/game_data.h"
#include "tests/game/flow/menu_fixture.h"

namespace flow_test {
namespace {

// The account is scripted before the menu is shown, with three different numbers (88, 13, 250), so
// a label bound to the wrong value fails. Tests then click by path and check the panels, the
// stored preferences and the log. The last test builds on MenuTest alone, as it has to fill the
// store before its popup first appears.
class MainMenuTest : public MenuTest {
 protected:
  MainMenuTest() {
    sdk->user.highRecord = 88;
    sdk->user.data->lastScore = 13;
    sdk->user.coin = 250;
    menu = Show<game::MainPanel>("MainMenuPanel");
    menu->OnStart().Add([this] { ++starts; });
  }
  game::MainPanel* menu = nullptr;
  int starts = 0;
};

TEST_F(MainMenuTest, ShowsTheScoresAndEveryShopButtonOpensTheShop) {
  EXPECT_EQ(menu->_highScore->Text(), "88");
  EXPECT_EQ(menu->_lastScore->Text(), "13");
  EXPECT_EQ(menu->_currencies->coin->Amount()->Text(), "250");
  for (const char* button : {"ShopButton", "CoinButton", "GemButton"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(driver.Click(std::string("MainMenuPanel/") + button));
    driver.RunFor(0.3);
    EXPECT_TRUE(Visible("ShopMenuPanel"));
    // Closed on each pass, so the next button cannot pass on a shop left open.
    ASSERT_TRUE(driver.Click("ShopMenuPanel/CloseButton"));
    driver.RunFor(0.3);
    EXPECT_FALSE(Visible("ShopMenuPanel"));
  }
}

TEST_F(MainMenuTest, StartRaisesOnStartOncePerPressAndTheMenuStays) {
  ASSERT_TRUE(driver.Click("MainMenuPanel/StartButton"));
  ASSERT_TRUE(driver.Click("MainMenuPanel/StartButton"));
  // The menu neither locks nor hides itself on a press: two clicks give two raises.
  EXPECT_EQ(starts, 2);
  EXPECT_TRUE(Visible("MainMenuPanel"));
}

TEST_F(MainMenuTest, SettingsSwitchesStoreTheMuteFlagsAndSurviveARestart) {
  ASSERT_TRUE(driver.Click("MainMenuPanel/SettingButton"));
  driver.RunFor(0.3);
  EXPECT_TRUE(driver.Log().Has("Show setting popup"));
  auto* popup = panels->Get<game::SettingPopup>("SettingPopup");
  ASSERT_NE(popup, nullptr);
  // Nothing stored: both on, nothing written.
  EXPECT_TRUE(popup->sound->isOn());
  EXPECT_TRUE(popup->music->isOn());
  EXPECT_EQ(popup->sound->DrawnState(), "On");
  // HasKey tells a missing key from a stored 0.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("is_mute_sound"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("is_mute_music"));

  ASSERT_TRUE(driver.Click("SettingPopup/SoundSwitch"));
  // The store keeps the mute flag, the inverse of the switch: off writes 1, on writes 0, while the
  // log prints the switch's own state.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("is_mute_sound"), 1);
  EXPECT_TRUE(driver.Log().Has("Sound on: False"));
  EXPECT_EQ(popup->sound->DrawnState(), "Off");
  ASSERT_TRUE(driver.Click("SettingPopup/SoundSwitch"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("is_mute_sound"), 0);
  EXPECT_TRUE(driver.Log().Has("Sound on: True"));
  ASSERT_TRUE(driver.Click("SettingPopup/MusicSwitch"));
  EXPECT_TRUE(driver.Log().Has("Music on: False"));
  EXPECT_TRUE(GameData::IsMuteMusic());
  ASSERT_TRUE(driver.Click("SettingPopup/CloseButton"));
  driver.RunFor(0.3);
  EXPECT_FALSE(Visible("SettingPopup"));

  // Sound went off and on again, music only off, so the restart must bring back two different
  // values.
  driver.RestartRuntime();
  EXPECT_TRUE(GameData::IsMuteMusic());
  EXPECT_FALSE(GameData::IsMuteSound());
}

TEST_F(MenuTest, ASwitchSetFromTheStoreWritesNothingBack) {
  GameData::SetIsMuteSound(true);
  // Cleared so that the count below covers only what showing the popup logs.
  driver.Log().Clear();
  auto* popup = Show<game::SettingPopup>("SettingPopup");
  EXPECT_FALSE(popup->sound->isOn());
  EXPECT_EQ(popup->sound->DrawnState(), "Off");
  EXPECT_TRUE(popup->music->isOn());
  // A logged line would mean that setting the switch from the store ran its change handler.
  EXPECT_EQ(driver.Log().CountContaining("Sound on:"), 0);
}

}  // namespace
}  // namespace flow_test
