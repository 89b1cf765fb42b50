#pragma once
// One showing of the Fyber wall as a task, and whether the account has a Fyber key. The
// services facade holds the one instance. A shown wall is reported to the publisher's server
// (PUT "/api/v1/user/fyber-click", not awaited). Every show completes: true once a shown
// wall has closed; false when the SDK is not started, the wall fails to show, closes
// without having shown, or a newer show takes its place. A late event of an earlier show
// ends no later one. Main thread only.
#include <memory>

#include "engine/async/task.h"

namespace Orvia::SDK::Ads {

class FyberOfferWall {
 public:
  static constexpr int kRequestTimeout = 20;

  // The account exists and carries a Fyber key.
  bool isHas() const;
  engine::Task<bool> ShowAsync();

 private:
  static void SendClick();
  std::shared_ptr<engine::Completion<bool>> pending_;
};

}  // namespace Orvia::SDK::Ads
