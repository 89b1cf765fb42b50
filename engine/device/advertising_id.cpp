#include "engine/device/advertising_id.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/storage/data_folder.h"

namespace engine {

namespace {

struct Control {
  bool limitAdTracking = false;
  bool noInfo = false;
  std::optional<std::string> failure;
  int calls = 0;
};

Control& State() {
  static Control control;
  return control;
}

bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A version 4 UUID, lower case.
std::string NewUuid() {
  std::random_device device;
  std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
  unsigned char bytes[16];
  for (auto& b : bytes) b = static_cast<unsigned char>(generator() & 0xff);
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += kHex[bytes[i] >> 4];
    id += kHex[bytes[i] & 0x0f];
  }
  return id;
}

}  // namespace

AndroidActivity AdvertisingIdClient::currentActivity() {
  return {};
}

std::optional<AdvertisingIdInfo> AdvertisingIdClient::getAdvertisingIdInfo(
    const AndroidActivity& /*activity*/) {
  Control& control = State();
  ++control.calls;
  if (control.failure) throw std::runtime_error(*control.failure);
  if (control.noInfo) return std::nullopt;
  return AdvertisingIdInfo(KeptId(), control.limitAdTracking);
}

void AdvertisingIdClient::SetLimitAdTracking(bool enabled) {
  State().limitAdTracking = enabled;
}

void AdvertisingIdClient::SetNoInfo(bool noInfo) {
  State().noInfo = noInfo;
}

void AdvertisingIdClient::SetFailure(std::string message) {
  State().failure = std::move(message);
}

void AdvertisingIdClient::ClearFailure() {
  State().failure.reset();
}

void AdvertisingIdClient::Reset() {
  State() = Control{};
}

int AdvertisingIdClient::CallCount() {
  return State().calls;
}

std::string AdvertisingIdClient::KeptId() {
  const auto file = DataFolder::Path() / IdFile;
  {
    std::ifstream in(file, std::ios::binary);
    std::string kept;
    if (in && std::getline(in, kept) && IsUuid(kept)) return kept;
  }
  std::string id = NewUuid();
  WriteFileAtomically(file, id);
  return id;
}

}  // namespace engine
