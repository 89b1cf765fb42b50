/*
 * Turns the reminder asset into a list with one slot per entry, empty where the entry could not be
 * read. Load checks the list itself, then hands each entry to ReadEntry, which reads the offsets
 * through Offset and bounds their sum. An error about the list leaves Load as an exception, while
 * one about an entry is caught in the loop.
 */
#include "services/notify/notification_info.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

// The furthest a reminder may lie after midnight: ten years. It also keeps the calendar
// arithmetic of the fire time far from overflowing.
constexpr int64_t kMaxDelaySeconds = int64_t{3650} * 86400;

// A whole number in the 32-bit range that is not negative.
int Offset(const engine::AssetReader& entry, const char* member) {
  const int value = entry.Int(member);
  if (value < 0) entry.Fail(member, "must not be negative");
  return value;
}

NotificationData ReadEntry(const engine::AssetReader& entry) {
  NotificationData data;
  data.title = entry.String("title");
  data.message = entry.String("message");
  data.delayDay = Offset(entry, "delayDay");
  data.Hour = Offset(entry, "Hour");
  data.Minute = Offset(entry, "Minute");
  data.Second = Offset(entry, "Second");
  // Summed in 64 bits because 30000 days alone are 2592000000 seconds, beyond a 32-bit int.
  // Exactly 3650 days pass the test below; one second more throws.
  const int64_t delay = int64_t{data.delayDay} * 86400 + int64_t{data.Hour} * 3600 +
                        int64_t{data.Minute} * 60 + data.Second;
  if (delay > kMaxDelaySeconds)
    throw engine::AssetError(entry.File() + ": the time lies more than ten years after midnight");
  return data;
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
    std::optional<NotificationData> data;
    try {
      if (!list[i].is_object()) asset.Fail(at, "must be an object");
      data = ReadEntry(engine::AssetReader(list[i], asset.File() + " " + at));
    } catch (const engine::AssetError& error) {
      engine::Log::Error(std::string(error.what()) + "; this reminder is not scheduled");
    }
    // Pushed even when empty, since the position becomes the channel: if entry 1 is bad, entry 2
    // still goes to channel "2".
    info.notificationDatas.push_back(std::move(data));
  }
  return info;
}
