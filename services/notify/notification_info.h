#pragma once
// The reminder schedule the designers fill in: the asset "LocalNotificationInfo", a list of
// notifications each with its title, text, and its time as days, hours, minutes and seconds
// added to today's midnight (Minute 90 is an hour and a half). Read at each start. An entry
// that cannot be used (a member missing, not a whole number, negative, or a time more than
// ten years away) is logged as an error naming the file and the member, and left empty; the
// others are kept. A file that cannot be read as a list at all throws AssetError.
#include <optional>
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

  // One per entry of the list, in list order (the position is the entry's channel); empty
  // for an entry that cannot be used.
  std::vector<std::optional<NotificationData>> notificationDatas;

  static NotificationInfo Load();
};
