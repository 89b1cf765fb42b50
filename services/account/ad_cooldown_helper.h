#pragma once
// The ad cooldowns of the account: seconds left per cooldown key (a cooldown type, "_" and
// the application identifier), as the server sends them, counted down locally once a second
// of unscaled time so that the game can show them between server answers.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/async/task.h"
#include "services/account/ad_reward_type.h"

namespace Orvia::SDK {

class AdCooldownHelper {
 public:
  AdCooldownHelper() = default;
  AdCooldownHelper(const AdCooldownHelper&) = delete;
  AdCooldownHelper& operator=(const AdCooldownHelper&) = delete;
  // Stops a running countdown.
  ~AdCooldownHelper();

  // Merges the object's members (key -> seconds) into the table and starts the countdown
  // unless one is running (a countdown whose frame was stopped counts as ended). A value
  // that is not a whole number in the 32-bit range is logged and skipped (the key keeps its
  // previous value); the others are taken. Throws MemberError when the argument is not an
  // object.
  void AssignData(const nlohmann::ordered_json& adCountDownInfo);
  // Seconds left for `key`; -1 when the table has no such key.
  int GetCooldown(const std::string& key) const;

 private:
  bool IsRunning() const;
  void StartCooldownUpdate();
  engine::Task<void> UpdateCooldownsAsync();

  std::map<std::string, int> coolDownData;
  engine::Task<void> updateTask;
};

}  // namespace Orvia::SDK
