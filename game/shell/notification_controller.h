#pragma once
// The game's own three reminders. Before its first frame (when isActiveHere is set) it
// schedules "notification_1" to "notification_3", 2, 6 and 22 hours from now, each with its
// title and a text drawn at random from its list, when the setting "notification" holds 1;
// otherwise it cancels every notification of the app. Titles, texts and delays are designer
// values (the asset "Reminders"); a reminder whose text list is empty is skipped with a
// warning and the others are still scheduled.
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Bellmoor {

class NotificationController : public engine::Component {
 public:
  static constexpr const char* kAssetName = "Reminders";
  static constexpr const char* kSettingKey = "notification";
  static constexpr const char* kChannelName = "Default Channel";
  static constexpr const char* kChannelDescription = "Generic notifications";

  bool isActiveHere = true;
  std::string notification_1_title = "Hey!";
  std::string notification_2_title = "Hey!";
  std::string notification_3_title = "Hey!";
  std::vector<std::string> notification_1_text;
  std::vector<std::string> notification_2_text;
  std::vector<std::string> notification_3_text;
  int notification_1_delayHR = 2;
  int notification_2_delayHR = 6;
  int notification_3_delayHR = 22;

  // Fills the fields from the asset "Reminders" (AssetError naming the file and member).
  void LoadDesignerValues();

  void Start() override;
  void GenerateNotifications();
  void CancelAllNotifications();

 private:
  void ScheduleNotiification(const std::string& id, const std::string& title,
                             const std::vector<std::string>& texts, int afterHours);
  void ScheduleAndroidNotification(const std::string& id, const std::string& title,
                                   const std::string& text, int afterHours);
  void ScheduleIOSNotification(const std::string& id, const std::string& title,
                               const std::string& text, int afterHours);
};

}  // namespace Bellmoor
