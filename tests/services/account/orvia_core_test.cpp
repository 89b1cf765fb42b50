// The services root object: its load-time hook and the money refresh on regaining focus.
#include "services/account/orvia_core.h"

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "services/account/advertise_id_manager.h"
#include "services/account/orvia_login_support.h"
#include "services/net/orvia_http_support.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Orvia::SDK::OrviaCore;
using Orvia::SDK::OrviaHttpSupport;

TEST(OrviaCoreHook, CreatesTheServicesRootAfterTheFirstSceneAndKeepsItAcrossLoads) {
  test_support::TestDriver driver;
  engine::SceneManager::Register("First", [] { engine::GameObject::Create("menu"); });
  engine::SceneManager::Register("Second", [] { engine::GameObject::Create("play"); });
  OrviaCore::AddLoadHook(driver.Runtime());
  // Adding the hook creates nothing by itself; the root appears with the first scene load.
  EXPECT_FALSE(OrviaCore::Instance);

  engine::SceneManager::LoadScene("First");
  driver.Step();
  ASSERT_TRUE(OrviaCore::Instance);
  engine::GameObject& root = OrviaCore::Instance->GetGameObject();
  EXPECT_EQ(root.Name(), "OrviaPlugin");
  EXPECT_NE(root.GetComponent<OrviaHttpSupport>(), nullptr);
  EXPECT_NE(root.GetComponent<Orvia::SDK::AdvertiseIdManager>(), nullptr);
  // The static Instance must be the component on this root, not a second one created elsewhere.
  EXPECT_EQ(OrviaHttpSupport::Instance.Get(), root.GetComponent<OrviaHttpSupport>());

  engine::SceneManager::LoadScene("Second");
  driver.Step();
  EXPECT_TRUE(OrviaCore::Instance);
  EXPECT_TRUE(OrviaHttpSupport::Instance);
  // "menu" being gone shows that the first scene was really unloaded, so the root's survival is
  // not just the result of a load that did nothing.
  EXPECT_EQ(driver.Runtime().Find("menu"), nullptr);
}

class OrviaCoreFocusTest : public client_test::ClientTest {};

TEST_F(OrviaCoreFocusTest, RegainingFocusRefreshesTheMoneyAndLogsAFailure) {
  ASSERT_TRUE(Login()->isSuccess);
  // Changes the server side only, so the 21 has to reach the record through the refresh.
  server.Api().UpdateAccount(Orvia::SDK::OrviaLoginSupport::User()->deviceId,
                             [](test_support::PublisherAccount& a) { a.money = 21; });

  Driver().Runtime().SetFocus(true);
  ASSERT_TRUE(
      Driver().RunUntil([] { return Orvia::SDK::OrviaLoginSupport::User()->Money() == 21; }, 5));
  EXPECT_EQ(Count("GET /api/v1/user/money"), 1u);

  // The step lets the destroyed component go before the focus returns, so the refresh finds none
  // and fails on the client.
  engine::Destroy(OrviaHttpSupport::Instance.Get());  // no component left to send with
  Driver().Step();
  Driver().Runtime().SetFocus(true);
  Driver().RunFor(0.5);
  EXPECT_EQ(GetLog().CountContaining("Money refresh failed: "), 1) << GetLog().Dump();
  // Still the one request from before: the failed refresh never reached the server.
  EXPECT_EQ(Count("GET /api/v1/user/money"), 1u);
}

}  // namespace
