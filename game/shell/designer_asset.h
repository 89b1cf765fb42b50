#pragma once
// Shared checks of the designer assets under assets/: an asset is a JSON object holding
// exactly its known members, and each value lies in its range.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/resources.h"

namespace Bellmoor::designer_asset {

// Refuses an asset that is not an object or that holds a member outside `known` (most
// likely a misspelt name), naming the file and the member.
void ExpectMembers(const engine::AssetReader& reader, std::initializer_list<const char*> known);

// "must lie between <min> and <max>" when `value` lies outside [min, max]; none otherwise.
std::optional<std::string> RangeProblem(double value, double min, double max);

// A number member, checked against [min, max]; AssetError naming the file and the member.
double ReadNumber(const engine::AssetReader& reader, const char* member, double min, double max);

}  // namespace Bellmoor::designer_asset
