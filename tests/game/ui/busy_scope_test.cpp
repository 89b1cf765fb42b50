// The busy overlay held by counted scopes on its real template: up while any scope is held,
// down with the last one, and a transaction's ends release only what its own starts took.
#include "game/shell/busy_scope.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "game/shell/shell_panels.h"
#include "game/ui/generic_panels.h"
#include "game/ui/loading_panel.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_manager.h"
#include "tests/support/driver/test_driver.h"

namespace game {
namespace {

class BusyScopeTest : public ::testing::Test {
 protected:
  BusyScopeTest() {
    driver.Host().GetGraphics().SetDrawingEnabled(false);
    GenericPanels::Register();
    manager = PanelManager::Create(GenericPanels::Ids());
    ShellPanels::Get().showBusy = &LoadingPanel::ShowBusy;
    ShellPanels::Get().hideBusy = &LoadingPanel::HideBusy;
    driver.Step();
  }
  ~BusyScopeTest() override { ShellPanels::Reset(); }

  // Whether the overlay is on screen once its fades have ended.
  bool Busy() {
    driver.RunFor(0.5);
    BasePanel* panel = manager->Find(panel_ids::kInGameLoadingPanel);
    return panel && panel->GetGameObject().ActiveInHierarchy();
  }

  test_support::TestDriver driver;
  PanelManager* manager = nullptr;
};

TEST_F(BusyScopeTest, TheOverlayStaysUpUntilTheLastOfTwoScopesGoesInEitherOrder) {
  for (const bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst ? "first released first" : "second released first");
    BusyScope first = BusyScope::Take();
    BusyScope second = BusyScope::Take();
    EXPECT_TRUE(Busy());
    EXPECT_EQ(BusyScope::HeldCount(), 2);
    BusyScope& early = firstGoesFirst ? first : second;
    early.Release();
    early.Release();  // a second release of one scope counts nothing
    EXPECT_FALSE(early.IsHeld());
    EXPECT_TRUE(Busy());
    EXPECT_EQ(BusyScope::HeldCount(), 1);
    (firstGoesFirst ? second : first).Release();
    EXPECT_FALSE(Busy());
    EXPECT_EQ(BusyScope::HeldCount(), 0);
  }
}

TEST_F(BusyScopeTest, AMovedScopeHoldsOnceAndGoesWithItsLastOwner) {
  std::optional<BusyScope> kept;
  {
    BusyScope scope = BusyScope::Take();
    kept.emplace(std::move(scope));
  }
  EXPECT_TRUE(Busy());
  BusyScope other = BusyScope::Take();
  other = std::move(*kept);  // the scope it held is released, the moved one kept
  EXPECT_EQ(BusyScope::HeldCount(), 1);
  kept.reset();
  EXPECT_TRUE(Busy());
  other = BusyScope();
  EXPECT_FALSE(Busy());
  EXPECT_EQ(BusyScope::HeldCount(), 0);
}

TEST_F(BusyScopeTest, ATransactionsEndsReleaseOnlyWhatItsStartsTookAndItsGoingTheRest) {
  BusyScope flow = BusyScope::Take();
  {
    BusyTransaction transaction;
    transaction.End();  // an end without a start: the flow's overlay stays up
    EXPECT_TRUE(Busy());
    EXPECT_EQ(BusyScope::HeldCount(), 1);
    transaction.Start();
    transaction.Start();
    transaction.End();
    EXPECT_EQ(transaction.Held(), 1);
    EXPECT_EQ(BusyScope::HeldCount(), 2);
  }  // the start left open goes with the transaction
  EXPECT_EQ(BusyScope::HeldCount(), 1);
  flow.Release();
  EXPECT_FALSE(Busy());
}

TEST_F(BusyScopeTest, ATransactionsCallbacksDoNothingOnceItIsGone) {
  std::function<void()> start;
  std::function<void()> end;
  {
    BusyTransaction transaction;
    start = transaction.StartCallback();
    end = transaction.EndCallback();
    start();
    EXPECT_TRUE(Busy());
  }
  EXPECT_FALSE(Busy());
  start();
  end();
  end();
  EXPECT_EQ(BusyScope::HeldCount(), 0);
  EXPECT_FALSE(Busy());
}

}  // namespace
}  // namespace game
