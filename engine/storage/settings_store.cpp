/*
 * Keeps typed settings in a map that is filled from a JSON file at construction and written back
 * whole. The constructor clears leftover temporary files, then parses the file and hands each
 * entry to the reader for its type; a file it cannot use is copied aside and the map stays empty.
 * Getters and setters work on the map alone, and a change raises dirty_, which a completed Save
 * lowers. PlayerPrefs reaches one such store through a process-wide pointer, so Bind has to come
 * before its other calls.
 */
#include "engine/storage/settings_store.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace engine {
namespace {

// File layout: {"format": 1, "entries": {"key": {"type": "int"|"float"|"string", "value": …}}}.
// Non-finite floats, which JSON numbers cannot hold, are written as text.
constexpr int kFormat = 1;

using Json = nlohmann::ordered_json;

// The cast to double is exact, so no precision is lost: 0.1f is written as 0.10000000149011612.
// NaN and the infinities become the spellings that FloatFromJson compares with, so both functions
// must change together.
Json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(value);
}

// Text has to match one of the three spellings letter for letter, case included. The message is a
// sentence fragment that the constructor completes: the entry "volume" holds no float and is left
// out.
float FloatFromJson(const Json& value) {
  if (const auto number = JsonNumber<float>(value)) return *number;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  throw std::runtime_error("holds no float");
}

int IntFromJson(const Json& value) {
  std::string problem;
  if (const auto number = JsonNumber<int>(value, &problem)) return *number;
  throw std::runtime_error("holds no 32-bit integer: the value " + problem);
}

// Binary mode keeps the bytes as they are on disk. An empty file comes back as an empty string,
// which Json::parse rejects, so the constructor treats it as damaged.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot be read");
  return text.str();
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  // Runs before the existence check, so leftovers go even when the settings file itself was never
  // made.
  RemoveStaleTemporaries();
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  Json root;
  try {
    root = Json::parse(ReadWhole(file_));
    // A missing format reads as 0 and is refused; a format given as text makes value() throw,
    // which the handler below catches too.
    if (!root.is_object() || root.value("format", 0) != kFormat) {
      throw std::runtime_error("not a settings file of format " + std::to_string(kFormat));
    }
    if (!root.contains("entries") || !root.at("entries").is_object()) {
      throw std::runtime_error("entries is not an object");
    }
  } catch (const std::exception& e) {
    // The file stays as it is until the next Save replaces it; a copy beside it keeps its
    // bytes after that.
    Log::Error("Settings file " + file_.string() + " is damaged (" + e.what() +
               "); starting with no settings" + KeepDamagedCopy());
    return;
  }
  // Entry by entry: a damaged one is logged and left out, the others are read.
  for (const auto& [key, entry] : root.at("entries").items()) {
    // An entry left out here does not raise dirty_. It stays in the file until the next Save,
    // which writes the map alone.
    try {
      if (!entry.is_object() || !entry.contains("type") || !entry.at("type").is_string() ||
          !entry.contains("value")) {
        throw std::runtime_error("is not a typed entry");
      }
      const std::string& type = entry.at("type").get_ref<const std::string&>();
      const Json& value = entry.at("value");
      if (type == "int") {
        entries_[key] = IntFromJson(value);
      } else if (type == "float") {
        entries_[key] = FloatFromJson(value);
      } else if (type == "string") {
        if (!value.is_string()) throw std::runtime_error("holds no text");
        entries_[key] = value.get<std::string>();
      } else {
        throw std::runtime_error("has an unknown type");
      }
    } catch (const std::exception& e) {
      Log::Error("Settings file " + file_.string() + ": the entry \"" + key + "\" " + e.what() +
                 " and is left out");
    }
  }
}

void SettingsStore::RemoveStaleTemporaries() const {
  // What a kill between writing a temporary file and its rename leaves behind.
  std::error_code error;
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  const std::string prefix = "." + file_.filename().string() + ".tmp-";
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    // rfind at position 0 tests only the start of the name. For settings.json the prefix is
    // ".settings.json.tmp-", so the settings file and its damaged copies do not match.
    if (item.path().filename().string().rfind(prefix, 0) == 0) {
      std::error_code ignored;
      std::filesystem::remove(item.path(), ignored);
    }
  }
}

std::string SettingsStore::KeepDamagedCopy() const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  std::filesystem::path copy = file_;
  // += appends to the file name without a separator: settings.json becomes
  // settings.json.damaged-1700000000. A second damaged load within the same second finds that name
  // taken, and skip_existing then keeps the first copy without an error.
  copy += ".damaged-" + std::to_string(seconds);
  std::error_code error;
  std::filesystem::copy_file(file_, copy, std::filesystem::copy_options::skip_existing, error);
  if (error) return " (no copy could be kept: " + error.message() + ")";
  return "; its content is kept in " + copy.string();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

// The comparison covers the type as well as the value: float 1 over int 1 is a change and replaces
// the entry. Setting an equal value leaves dirty_ alone, so repeating it every frame calls for no
// save.
void SettingsStore::Set(const std::string& key, Value value) {
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second == value) {
    // The same float NaN compares unequal, and is rewritten; anything else is unchanged.
    return;
  }
  entries_[key] = std::move(value);
  dirty_ = true;
}
void SettingsStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}
void SettingsStore::SetFloat(const std::string& key, float value) {
  Set(key, value);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

bool SettingsStore::HasKey(const std::string& key) const {
  return entries_.contains(key);
}
void SettingsStore::DeleteKey(const std::string& key) {
  if (entries_.erase(key) > 0) dirty_ = true;
}
void SettingsStore::DeleteAll() {
  if (!entries_.empty()) dirty_ = true;
  entries_.clear();
}

void SettingsStore::Save() {
  Json entries = Json::object();
  for (const auto& [key, value] : entries_) {
    Json entry = Json::object();
    // The type names have to match those the constructor accepts. The last branch takes whatever
    // is neither int nor float as text, so a further type in Value needs its own branch before it,
    // or std::get throws.
    if (const int* i = std::get_if<int>(&value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      entry["type"] = "float";
      entry["value"] = FloatToJson(*f);
    } else {
      entry["type"] = "string";
      entry["value"] = std::get<std::string>(value);
    }
    entries[key] = std::move(entry);
  }
  Json root = Json::object();
  root["format"] = kFormat;
  root["entries"] = std::move(entries);
  std::string text;
  try {
    text = root.dump(2) + "\n";
  } catch (const nlohmann::json::exception& e) {
    // Text that is not UTF-8 cannot go into the file.
    throw std::runtime_error("Cannot save settings to " + file_.string() + ": " + e.what());
  }
  if (file_.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
  }
  WriteFileAtomically(file_, text);
  // Reached only when nothing above threw, so after a failed save the changes still count as
  // unsaved.
  dirty_ = false;
}

namespace {

SettingsStore*& BoundStore() {
  static SettingsStore* store = nullptr;
  return store;
}

}  // namespace

// The pointer is kept without ownership: the store must outlive its binding, and binding null
// makes Store() throw again.
void PlayerPrefs::Bind(SettingsStore* store) {
  BoundStore() = store;
}

SettingsStore& PlayerPrefs::Store() {
  if (!BoundStore()) throw std::logic_error("PlayerPrefs: no settings store is bound");
  return *BoundStore();
}

}  // namespace engine
