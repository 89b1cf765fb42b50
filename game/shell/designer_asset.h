#pragma once
// The shape check of the designer assets under assets/: an asset is a JSON object holding
// exactly its known members. Values are read and range-checked by engine::AssetReader.
#include <initializer_list>

#include "engine/core/resources.h"

namespace game::designer_asset {

// Refuses an asset that is not an object or that holds a member outside `known` (most
// likely a misspelt name), naming the file and the member.
void ExpectMembers(const engine::AssetReader& reader, std::initializer_list<const char*> known);

}  // namespace game::designer_asset
