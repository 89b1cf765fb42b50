#include "services/notify/notification_info.h"

#include "engine/core/resources.h"

namespace {

// A whole number within [min, max] (range first, so a huge number is never converted).
int WholeIn(const engine::AssetReader& entry, const char* member, int min, int max) {
  const double value = entry.Number(member, min, max);
  entry.Int(member);
  return static_cast<int>(value);
}

}  // namespace

NotificationInfo NotificationInfo::Load() {
  const auto json = engine::Resources::LoadJson(kAssetName);
  const engine::AssetReader asset(json, std::string(kAssetName) + ".json");
  const auto& list = asset.Member("notificationDatas");
  if (!list.is_array()) asset.Fail("notificationDatas", "must be a list");
  NotificationInfo info;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = "notificationDatas[" + std::to_string(i) + "]";
    if (!list[i].is_object()) asset.Fail(at, "must be an object");
    const engine::AssetReader entry(list[i], asset.File() + " " + at);
    NotificationData data;
    data.title = entry.String("title");
    data.message = entry.String("message");
    data.delayDay = WholeIn(entry, "delayDay", 0, 3650);
    data.Hour = WholeIn(entry, "Hour", 0, 23);
    data.Minute = WholeIn(entry, "Minute", 0, 59);
    data.Second = WholeIn(entry, "Second", 0, 59);
    info.notificationDatas.push_back(std::move(data));
  }
  return info;
}
