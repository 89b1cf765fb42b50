#pragma once
// The client platform of the account's user object, and the ad mode announced at login.
#include <string>

namespace Orvia::SDK {

enum class Platform { Android = 0, IOS = 1 };

enum class AdMode { IronSource = 0, Admob = 1 };

// "Android" or "IOS"; the number for a value outside the enumeration.
inline std::string ToString(Platform platform) {
  switch (platform) {
    case Platform::Android:
      return "Android";
    case Platform::IOS:
      return "IOS";
  }
  return std::to_string(static_cast<int>(platform));
}

}  // namespace Orvia::SDK
