#include "services/account/advertise_id_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/advertising_id.h"

namespace Orvia::SDK {

namespace {

// The platform call runs at once on the calling thread; its failure fails the task.
engine::Task<std::optional<engine::AdvertisingIdInfo>> FetchInfo(engine::AndroidActivity activity) {
  co_return engine::AdvertisingIdClient::getAdvertisingIdInfo(activity);
}

}  // namespace

AdvertiseIdManager* AdvertiseIdManager::Instance() {
  if (!instance) {
    if (auto* runtime = engine::Runtime::Current()) {
      instance = runtime->FindObjectOfType<AdvertiseIdManager>();
    }
  }
  return instance.Get();
}

engine::Task<std::optional<std::string>> AdvertiseIdManager::GetAdvertisingIdForAndroid() {
  const engine::AndroidActivity activity = engine::AdvertisingIdClient::currentActivity();
  const auto info = co_await FetchInfo(activity);
  if (!info) co_return std::nullopt;
  const std::string id = info->getId();
  const bool limitAdTracking = info->isLimitAdTrackingEnabled();
  engine::Log::Info("Advertising ID: " + id);
  engine::Log::Info(std::string("Limit Ad Tracking Enabled: ") +
                    (limitAdTracking ? "True" : "False"));
  co_return id;
}

}  // namespace Orvia::SDK
