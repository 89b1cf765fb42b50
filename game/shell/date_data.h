#pragma once
// A point in time as whole Unix seconds, as the cooldown widget stores it (0: none recorded).
#include <cstdint>

#include "engine/storage/nrbf_value.h"

struct DateData {
  int64_t timeStamp = 0;
};

engine::NrbfValue ToNrbf(const DateData& data);
// Throws engine::NrbfError unless `value` is a DateData record.
DateData FromNrbf(const engine::NrbfValue& value, const DateData*);
