#include "game/shell/date_data.h"

#include "engine/storage/nrbf_error.h"

namespace {
// The library record names the module that defines the record type.
constexpr const char* kLibrary = "Digger.Game";
}  // namespace

engine::NrbfValue ToNrbf(const DateData& data) {
  auto obj = engine::NrbfObject::Make("DateData", kLibrary);
  obj->Add("timeStamp", engine::NrbfValue::Int64(data.timeStamp));
  return obj;
}

DateData FromNrbf(const engine::NrbfValue& value, const DateData*) {
  const auto& obj = value.AsObject();
  obj->ExpectClass("DateData");
  return DateData{obj->GetInt64("timeStamp")};
}
