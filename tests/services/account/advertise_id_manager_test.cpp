// The advertising-id lookup over the device stand-in.
#include "services/account/advertise_id_manager.h"

#include <gtest/gtest.h>

#include "engine/device/advertising_id.h"
#include "tests/support/driver/test_driver.h"

namespace {

using engine::AdvertisingIdClient;
using Orvia::SDK::AdvertiseIdManager;

// Checks that AdvertiseIdManager finds its live component and passes on what the platform's
// advertising-id client reports. The tests set the client's static switches, call the lookup and
// read the finished task and the driver's log. They cover a normal identifier, limited ad
// tracking, an answer without information and a platform failure.
class AdvertiseIdManagerTest : public ::testing::Test {
 protected:
  test_support::TestDriver driver;
};

TEST_F(AdvertiseIdManagerTest, FindsTheLiveComponentAndAsksThePlatformEveryTime) {
  // Instance gives null until a component exists, so callers must create one first.
  EXPECT_EQ(AdvertiseIdManager::Instance(), nullptr);
  auto* manager = engine::GameObject::Create("root")->AddComponent<AdvertiseIdManager>();
  EXPECT_EQ(AdvertiseIdManager::Instance(), manager);

  const std::string id = AdvertisingIdClient::KeptId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(manager->GetAdvertisingIdForAndroid().Result(), id);
  AdvertisingIdClient::SetLimitAdTracking(true);
  EXPECT_EQ(manager->GetAdvertisingIdForAndroid().Result(), id);  // returned all the same
  // Two lookups make two platform calls, so no result is cached; reading KeptId does not count.
  EXPECT_EQ(AdvertisingIdClient::CallCount(), 2);
  EXPECT_EQ(driver.Log().Count("Advertising ID: " + id), 2);
  EXPECT_EQ(driver.Log().Count("Limit Ad Tracking Enabled: False"), 1);
  EXPECT_EQ(driver.Log().Count("Limit Ad Tracking Enabled: True"), 1);

  driver.RestartRuntime();  // a later start of the same install keeps the identifier
  EXPECT_EQ(AdvertisingIdClient::KeptId(), id);
}

TEST_F(AdvertiseIdManagerTest, NoInformationObjectGivesNoTextAndAFailureFailsTheTask) {
  auto* manager = engine::GameObject::Create("root")->AddComponent<AdvertiseIdManager>();
  AdvertisingIdClient::SetNoInfo(true);
  // Missing information is a normal result without a value, not an error.
  EXPECT_EQ(manager->GetAdvertisingIdForAndroid().Result(), std::nullopt);
  EXPECT_EQ(driver.Log().Lines().size(), 0u);

  AdvertisingIdClient::SetFailure("no play services");
  auto failed = manager->GetAdvertisingIdForAndroid();
  // The failure stays inside the finished task and is thrown only when Result is read.
  ASSERT_TRUE(failed.IsDone());
  EXPECT_THROW(failed.Result(), std::runtime_error);
}

}  // namespace
