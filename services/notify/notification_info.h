#pragma once
// The reminder schedule the designers fill in: the asset "LocalNotificationInfo", a list of
// notifications each with its title, text, and its time as days after today plus a time of
// day. Read at each start; a bad value throws AssetError naming the file and the member.
#include <string>
#include <vector>

struct NotificationData {
  std::string title;
  std::string message;
  int delayDay = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

struct NotificationInfo {
  static constexpr const char* kAssetName = "LocalNotificationInfo";

  std::vector<NotificationData> notificationDatas;

  static NotificationInfo Load();
};
