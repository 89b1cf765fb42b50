/*
 * Checks names in one direction only: a member outside the known list is refused, while a listed
 * member that is absent passes and is left to the later reads.
 */
#include "game/shell/designer_asset.h"

namespace game::designer_asset {

void ExpectMembers(const engine::AssetReader& reader, std::initializer_list<const char*> known) {
  const auto& json = reader.Json();
  if (!json.is_object()) throw engine::AssetError(reader.File() + ": must be a JSON object");
  for (const auto& item : json.items()) {
    bool isKnown = false;
    for (const char* member : known) isKnown = isKnown || item.key() == member;
    if (!isKnown) reader.Fail(item.key(), "is not a member of this asset");
  }
}

}  // namespace game::designer_asset
