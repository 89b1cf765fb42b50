#pragma once
// Opens the rate-us page in the system browser from a button. The address is a setting
// (the asset "rate_us", member "link"), read when the component wakes.
#include <string>

#include "engine/core/object.h"

namespace Bellmoor {

class RateUsController : public engine::Component {
 public:
  static constexpr const char* kAssetName = "rate_us";

  std::string link;

  void Awake() override;
  void Open();
};

}  // namespace Bellmoor
