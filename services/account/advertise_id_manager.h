#pragma once
// Fetches the phone's advertising identifier, which the login sends as "adsId". A component
// of the services root object; the login reaches it through Instance and asks the platform
// anew before every login (nothing is cached).
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/object.h"

namespace Orvia::SDK {

class AdvertiseIdManager : public engine::Component {
 public:
  // The kept component; when none is held or it was destroyed, any live one in the loaded
  // scenes (kept from then on); null when there is none.
  static AdvertiseIdManager* Instance();

  // The advertising identifier; no text when the platform returns no information object.
  // A failure of the platform call fails the task.
  engine::Task<std::optional<std::string>> GetAdvertisingIdForAndroid();

 private:
  static inline engine::Ref<AdvertiseIdManager> instance;
};

}  // namespace Orvia::SDK
