#include "services/account/ad_cooldown_helper.h"

#include "engine/async/scheduler.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "services/account/json_reads.h"

namespace Orvia::SDK {

AdCooldownHelper::~AdCooldownHelper() {
  if (IsRunning()) engine::FrameRegistry::Instance().Stop(updateTask.FrameId());
}

bool AdCooldownHelper::IsRunning() const {
  // A frame destroyed before it finished (the runtime restarted) never completes its task.
  return updateTask.IsValid() && !updateTask.IsDone() &&
         engine::FrameRegistry::Instance().IsAlive(updateTask.FrameId());
}

void AdCooldownHelper::AssignData(const nlohmann::ordered_json& adCountDownInfo) {
  if (!adCountDownInfo.is_object()) throw MemberError("member \"adsCountdown\" is not an object");
  // Each cooldown on its own: a bad one is logged and keeps its previous value.
  for (const auto& [key, value] : adCountDownInfo.items()) {
    std::string problem;
    if (const auto seconds = engine::JsonNumber<int>(value, &problem)) {
      coolDownData[key] = *seconds;
    } else {
      engine::Log::Error("adsCountdown: member \"" + key + "\" " + problem + "; it is skipped");
    }
  }
  if (!IsRunning()) StartCooldownUpdate();
}

int AdCooldownHelper::GetCooldown(const std::string& key) const {
  const auto it = coolDownData.find(key);
  return it == coolDownData.end() ? -1 : it->second;
}

void AdCooldownHelper::StartCooldownUpdate() {
  updateTask = UpdateCooldownsAsync();
}

engine::Task<void> AdCooldownHelper::UpdateCooldownsAsync() {
  const auto anyRunning = [this] {
    for (const auto& [key, seconds] : coolDownData) {
      if (seconds > 0) return true;
    }
    return false;
  };
  while (anyRunning()) {
    co_await engine::Delay(1, engine::TimeKind::Unscaled);
    // One second off every positive value per completed wait, however long it lasted.
    for (auto& [key, seconds] : coolDownData) {
      if (seconds > 0) --seconds;
    }
  }
}

}  // namespace Orvia::SDK
