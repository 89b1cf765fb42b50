#include "game/shell/designer_asset.h"

#include <sstream>

namespace Bellmoor::designer_asset {

namespace {

std::string Format(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void ExpectMembers(const engine::AssetReader& reader, std::initializer_list<const char*> known) {
  const auto& json = reader.Json();
  if (!json.is_object()) throw engine::AssetError(reader.File() + ": must be a JSON object");
  for (const auto& item : json.items()) {
    bool isKnown = false;
    for (const char* member : known) isKnown = isKnown || item.key() == member;
    if (!isKnown) reader.Fail(item.key(), "is not a member of this asset");
  }
}

std::optional<std::string> RangeProblem(double value, double min, double max) {
  if (value >= min && value <= max) return std::nullopt;
  return "must lie between " + Format(min) + " and " + Format(max) + ", not " + Format(value);
}

double ReadNumber(const engine::AssetReader& reader, const char* member, double min, double max) {
  double value = reader.Number(member);
  if (auto problem = RangeProblem(value, min, max)) reader.Fail(member, *problem);
  return value;
}

}  // namespace Bellmoor::designer_asset
