// The rewarded-interstitial countdown popup: the order of its events, the rounding of its
// label, its one instance and its templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "services/ads/ads_reward_count_down_popup.h"
#include "tests/support/driver/test_driver.h"

namespace {

using Orvia::SDK::Ads::AdsRewardCountDownPopup;

// Notes the popup's static events by name, in the order they fire, so that tests can compare whole
// sequences.
class CountDownPopupTest : public ::testing::Test {
 protected:
  CountDownPopupTest() {
    AdsRewardCountDownPopup::RegisterTemplate();
    handles = {AdsRewardCountDownPopup::OnOpen().Add([this] { events.push_back("open"); }),
               AdsRewardCountDownPopup::OnClose().Add([this] { events.push_back("close"); }),
               AdsRewardCountDownPopup::OnGetReward().Add([this] { events.push_back("reward"); })};
  }
  // The events outlive the fixture and the listeners capture it, so leaving one registered would
  // call into a destroyed object. The indices follow the order of registration: open, close,
  // reward.
  ~CountDownPopupTest() override {
    AdsRewardCountDownPopup::OnOpen().Remove(handles[0]);
    AdsRewardCountDownPopup::OnClose().Remove(handles[1]);
    AdsRewardCountDownPopup::OnGetReward().Remove(handles[2]);
  }
  // Looked up anew on each call, because a destroyed popup is replaced by another instance.
  AdsRewardCountDownPopup* Popup() const { return AdsRewardCountDownPopup::instance(); }

  // Declared first and so destroyed last, after the listeners have been removed.
  test_support::TestDriver driver;
  std::vector<std::string> events;
  std::vector<int> handles;
};

// The order depends on the way out: the get button closes before it rewards, while a count that
// runs out rewards before it closes.
TEST_F(CountDownPopupTest, EventOrderOfEveryWayToClose) {
  struct Case {
    const char* name;
    std::function<void(AdsRewardCountDownPopup&)> act;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"get", [](auto& p) { p._getButton->Click(); }, {"open", "close", "reward"}},
      {"close", [](auto& p) { p._closeButton->Click(); }, {"open", "close"}},
      {"cancel", [](auto& p) { p._cancelButton->Click(); }, {"open", "close"}},
      {"count reaches zero",
       [](auto&) { AdsRewardCountDownPopup::SetCountDownTime(0); },
       {"open", "reward", "close"}},
  };
  for (const Case& c : cases) {
    events.clear();
    // The count is static and can be set without a popup, so each case sets a positive one rather
    // than inherit a spent count.
    AdsRewardCountDownPopup::SetCountDownTime(5);
    AdsRewardCountDownPopup::Open();
    ASSERT_NE(Popup(), nullptr);
    driver.Step();
    c.act(*Popup());
    driver.Step();
    EXPECT_EQ(events, c.expected) << c.name;
    EXPECT_FALSE(AdsRewardCountDownPopup::IsShowing()) << c.name;
  }
}

// 4.5 and 0.5 tell this rounding from rounding halves to even, which would show 4 and 0.
TEST_F(CountDownPopupTest, TheLabelRoundsHalvesAwayFromZeroAndClampsAtZero) {
  const std::vector<std::pair<float, std::string>> cases = {
      {5.4f, "5"}, {4.5f, "5"}, {0.5f, "1"}, {29.49f, "29"}, {6, "6"}};
  AdsRewardCountDownPopup::Open();
  for (const auto& [value, shown] : cases) {
    AdsRewardCountDownPopup::SetCountDownTime(value);
    driver.Step();
    EXPECT_EQ(Popup()->_countDownText->Text(), shown) << value;
  }
  events.clear();
  // The negative value is stored as 0 and counts as running out, so the popup rewards and closes
  // as well.
  AdsRewardCountDownPopup::SetCountDownTime(-3);
  driver.Step();
  EXPECT_EQ(AdsRewardCountDownPopup::CountDownTime(), 0);
  EXPECT_EQ(Popup()->_countDownText->Text(), "0");
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "close"}));
}

TEST_F(CountDownPopupTest, OneInstanceReusedAndASecondOpenDoesNothing) {
  AdsRewardCountDownPopup::SetCountDownTime(5);
  AdsRewardCountDownPopup::Open();
  AdsRewardCountDownPopup* first = Popup();
  AdsRewardCountDownPopup::Open();
  driver.Step();
  EXPECT_EQ(events, std::vector<std::string>{"open"});
  EXPECT_TRUE(first->GetGameObject().IsKept());
  EXPECT_TRUE(first->_raycaster->Enabled());
  first->_closeButton->Click();
  // Closing only deactivates the object, which is what lets the next Open reuse the same instance.
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  AdsRewardCountDownPopup::Open();
  EXPECT_EQ(Popup(), first);
  EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "open"}));

  // Destroyed while shown: it no longer counts as showing, and Open makes a new one.
  engine::Destroy(&first->GetGameObject());
  driver.Step();
  EXPECT_FALSE(AdsRewardCountDownPopup::IsShowing());
  AdsRewardCountDownPopup::Open();
  EXPECT_NE(Popup(), nullptr);
  EXPECT_TRUE(AdsRewardCountDownPopup::IsShowing());
}

TEST_F(CountDownPopupTest, TheTemplateOfLowestPriorityIsUsed) {
  engine::Resources::RegisterTemplate(
      "AdsRewardCountDownPopup/Urgent", [](engine::GameObject& root) {
        root.SetName("UrgentPopup");
        root.AddComponent<AdsRewardCountDownPopup>()->_priority = 10;
      });
  // The path links this entry to the template registered above. It must be added before the first
  // Open, since an existing popup would be reused whatever its template.
  AdsRewardCountDownPopup::AddTemplate("AdsRewardCountDownPopup/Urgent", 10);
  AdsRewardCountDownPopup::Open();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->GetGameObject().Name(), "UrgentPopup");
}

}  // namespace
