#pragma once
// Key-value settings store: typed int, float and text entries, kept as one file in the
// persistent data folder. Changes live in memory until Save(), which replaces the file
// atomically (temporary file, flushed to disk, then renamed over the old one), so a kill at
// any moment leaves the old or the new file, never a half-written one. The host saves a
// store with unsaved changes at the end of every frame (Host::Step).
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  // Loads `file` when it exists, entry by entry: a damaged entry is logged and left out. A
  // file that is not a settings file at all is logged as an error, copied beside itself
  // ("<file>.damaged-<Unix seconds>") and read as empty. Temporary files that a killed
  // save left behind are removed.
  explicit SettingsStore(std::filesystem::path file);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  // The number of entries of every type.
  size_t Count() const { return entries_.size(); }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes every entry to the file. Throws std::runtime_error when it cannot be written.
  void Save();
  // A set or delete changed the entries since the last successful Save.
  bool HasUnsavedChanges() const { return dirty_; }

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Set(const std::string& key, Value value);
  void RemoveStaleTemporaries() const;
  // Copies a damaged file beside itself; the text to add to the error line.
  std::string KeepDamagedCopy() const;

  std::filesystem::path file_;
  std::map<std::string, Value> entries_;
  bool dirty_ = false;
};

// The process-wide store the game reads through (a reading of a key of another type gives
// the default, as with an absent key). Bound by the app at start-up and by the test driver.
class PlayerPrefs {
 public:
  static void Bind(SettingsStore* store);
  static SettingsStore& Store();  // throws std::logic_error when none is bound

  static int GetInt(const std::string& key, int defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
};

}  // namespace engine
