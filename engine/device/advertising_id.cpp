/*
 * Answers advertising-id lookups from one process-wide control state and an identifier kept on
 * disk. The setters change that state and every lookup reads it afresh, so a setting lasts until
 * it is changed or Reset. The identifier file is touched only when a lookup gets as far as
 * returning information, or when KeptId is called directly.
 */
#include "engine/device/advertising_id.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/uuid.h"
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

// Accepts only 36 characters with dashes at 8, 13, 18 and 23 and lower-case hex digits elsewhere;
// an upper-case digit or a trailing carriage return fails.
bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

AndroidActivity AdvertisingIdClient::currentActivity() {
  return {};
}

std::optional<AdvertisingIdInfo> AdvertisingIdClient::getAdvertisingIdInfo(
    const AndroidActivity& /*activity*/) {
  Control& control = State();
  // Counted before the outcome is chosen, so failed and empty answers count too. A scripted
  // failure wins over noInfo.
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
  const auto file = DataFolder::Path() / kIdFile;
  {
    std::ifstream in(file, std::ios::binary);
    std::string kept;
    if (in && std::getline(in, kept) && IsUuid(kept)) return kept;
  }
  // Reached when the file is absent, unreadable or malformed. The inner scope has already closed
  // the reader before the file is replaced.
  std::string id = NewUuid();
  WriteFileAtomically(file, id);
  return id;
}

}  // namespace engine
