#pragma once
// The services library's small persistent table of text keys to text values, kept encrypted
// in one entry of the settings store (engine::PlayerPrefs). One table per process (kept by the
// current runtime), loaded on first use and held from then on; every set rewrites the whole
// entry. Main thread only.
//
// Entry format: Base64 of a random 16-byte IV followed by the AES-128-CBC/PKCS#7 ciphertext
// of the table as a compact JSON object of strings, in insertion order.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Orvia::SDK {

class DataSaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataSave {
 public:
  // The settings store entry that holds the table.
  static constexpr const char* kEntryKey = "_____DataSave";
  // The settings store entry that keeps a copy of an entry that could not be read whole
  // (another key, damaged bytes, a value that is not text), so the next save does not lose it.
  static constexpr const char* kDamagedEntryKey = "_____DataSave.damaged";
  // Environment variable that configures the key (16 bytes); the built-in key otherwise.
  static constexpr const char* kKeyVariable = "DIGGER_DATA_SAVE_KEY";

  // True when the table holds at least one key.
  static bool IsFileExists();
  // The key's value as a decimal int ("-" and digits only, 32-bit range), else defaultValue.
  // Throws DataSaveError when the stored text is not such an integer.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // Sets and saves. A failure of the save (cipher or settings store) is thrown; the value in
  // memory stays set. Text that is not valid UTF-8 is saved with U+FFFD in place of bad bytes.
  static void SetString(const std::string& key, const std::string& value);
  // Removes the entry from the settings store and empties a loaded table (loads nothing).
  static void DeleteAll();

  // Replaces the key in use. Throws std::invalid_argument unless it is exactly 16 bytes.
  // Entries written under one key cannot be read under another.
  static void SetKey(std::string key);
  // Back to the configured key: kKeyVariable when set and valid, else the built-in key.
  static void ResetKey();
  // Forgets the table in memory, as a restart of the app does; the next access loads the
  // entry again. The settings store is not touched.
  static void Unload();

 private:
  using Table = std::vector<std::pair<std::string, std::string>>;

  static Table& datas();
  static void Load();
  static void Save();
  static const std::string& Key();
  static std::string Encrypt(const std::string& plainText, const std::string& key);
  static std::string Decrypt(const std::string& encryptedText, const std::string& key);

  // The table and the key as the current runtime keeps them.
  struct State {
    std::optional<Table> datas_;
    std::optional<std::string> key_;
  };
  static State& state();
};

}  // namespace Orvia::SDK
