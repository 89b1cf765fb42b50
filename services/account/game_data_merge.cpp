#include "services/account/game_data_merge.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/log.h"
#include "services/account/game_data.h"

namespace Orvia::SDK {

namespace {

std::shared_ptr<Skin> FindSkin(const GameData& data, const std::string& id) {
  for (const auto& skin : data.SkinInfos()) {
    if (skin && skin->id == id) return skin;
  }
  return nullptr;
}

// The index in `merged` of the skin at `index` of `local`; `index` itself when that slot is
// empty or out of range.
int SameSkinIn(const GameData& merged, const GameData& local, int index) {
  const auto& skins = local.SkinInfos();
  if (index < 0 || static_cast<std::size_t>(index) >= skins.size() || !skins[index]) return index;
  const auto& target = merged.SkinInfos();
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] && target[i]->id == skins[index]->id) return static_cast<int>(i);
  }
  return index;
}

}  // namespace

std::string MergeGameDataOverServer(const std::string& server, const std::string& local,
                                    const std::string& base) {
  if (server.empty()) return local;
  try {
    GameData merged = GameData::FromJsonText(server);
    const GameData mine = GameData::FromJsonText(local);
    const GameData start = base.empty() ? GameData() : GameData::FromJsonText(base);
    for (const auto& skin : mine.SkinInfos()) {
      if (!skin) continue;
      if (const auto kept = FindSkin(merged, skin->id)) {
        kept->isPurchased = kept->isPurchased || skin->isPurchased;
        kept->watchedAds = std::max(kept->watchedAds, skin->watchedAds);
      } else {
        merged.SkinInfos().push_back(std::make_shared<Skin>(*skin));
      }
    }
    if (mine.equippedSkin != start.equippedSkin)
      merged.equippedSkin = SameSkinIn(merged, mine, mine.equippedSkin);
    if (mine.lastScore != start.lastScore) merged.lastScore = mine.lastScore;
    for (const auto& [key, value] : mine.unknownMembers.items()) {
      if (!merged.unknownMembers.contains(key)) merged.unknownMembers[key] = value;
    }
    return merged.ToJsonText();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The local game data is kept as it is: ") + error.what());
    return local;
  }
}

bool SkinsGrantedOver(const std::string& server, const std::string& sent) {
  try {
    const GameData now = GameData::FromJsonText(server);
    const GameData was = GameData::FromJsonText(sent);
    const auto& nowSkins = now.SkinInfos();
    const auto& wasSkins = was.SkinInfos();
    if (now.equippedSkin != was.equippedSkin || now.lastScore != was.lastScore ||
        now.unknownMembers != was.unknownMembers || nowSkins.size() < wasSkins.size())
      return false;
    // Skins the sent record did not list are granted ones, after its own.
    for (std::size_t i = wasSkins.size(); i < nowSkins.size(); ++i) {
      if (!nowSkins[i] || !nowSkins[i]->isPurchased) return false;
    }
    bool granted = nowSkins.size() > wasSkins.size();
    for (std::size_t i = 0; i < wasSkins.size(); ++i) {
      const auto& a = nowSkins[i];
      const auto& b = wasSkins[i];
      if (!a || !b) {
        if (a || b) return false;
        continue;
      }
      if (a->id != b->id || a->watchedAds != b->watchedAds || (b->isPurchased && !a->isPurchased))
        return false;
      granted = granted || (a->isPurchased && !b->isPurchased);
    }
    return granted;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Orvia::SDK
