/*
 * Keeps a table of string pairs in memory and mirrors it into one encrypted entry of the settings
 * store. The first access through datas() loads the table; each setter changes it and writes the
 * whole table back at once, as JSON, then AES, then Base64. Load undoes these steps in reverse,
 * and an entry it cannot read gives an empty table, with a copy of the entry set aside. Table and
 * key live in a State owned by the current runtime, and both are filled in on first use.
 */
#include "services/store/data_save.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/settings_store.h"
#include "services/net/base64.h"
#include "services/store/aes_cbc.h"

namespace Orvia::SDK {

namespace {

// Must be exactly 16 bytes, since ResetKey stores it without a check. Entries saved under it need
// the same value to be read again.
constexpr const char* kBuiltInKey = "qmza7wLk!%2rt0vy";
constexpr size_t kKeyBytes = 16;

using Table = std::vector<std::pair<std::string, std::string>>;

Table::iterator Find(Table& table, const std::string& key) {
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (it->first == key) return it;
  }
  return table.end();
}

// Appends text as a JSON string, escaped as the JSON library's compact dump does. False for
// text with bytes beyond ASCII, which is left to the library (it also mends bad UTF-8).
bool AppendAsciiString(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // where the run of characters that need no escape starts
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // At this point out may already hold part of the text; CompactJson abandons it and starts
    // again with the library.
    if (byte >= 0x80) return false;
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    // Copies the run before the escaped character in one piece: in a, quote, b the a is copied
    // here and the b by the append after the loop.
    out.append(text, plain, i - plain);
    plain = i + 1;
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
  }
  out.append(text, plain, text.size() - plain);
  out += '"';
  return true;
}

// The table as a compact JSON object in insertion order. Plain ASCII tables, the common case,
// are written directly; any other text goes through the JSON library.
std::string CompactJson(const Table& table) {
  std::string out;
  size_t size = 2;
  // Six per pair covers four quotes, a colon and a comma; escapes can exceed the estimate, and the
  // string then grows.
  for (const auto& [key, value] : table) size += key.size() + value.size() + 6;
  out.reserve(size);
  out += '{';
  bool ascii = true;
  for (const auto& [key, value] : table) {
    if (out.size() > 1) out += ',';
    if (!AppendAsciiString(out, key)) {
      ascii = false;
      break;
    }
    out += ':';
    if (!AppendAsciiString(out, value)) {
      ascii = false;
      break;
    }
  }
  if (ascii) return out += '}';
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : table) json[key] = value;
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Put(Table& table, const std::string& key, const std::string& value) {
  if (auto it = Find(table, key); it != table.end()) {
    it->second = value;
  } else {
    table.emplace_back(key, value);
  }
}

void KeepDamagedCopy(const std::string& entry) {
  // The damaged entry stays until the next save replaces it; a copy under its own key of the
  // settings store keeps it after that.
  try {
    if (engine::PlayerPrefs::GetString(DataSave::kDamagedEntryKey, "") != entry)
      engine::PlayerPrefs::SetString(DataSave::kDamagedEntryKey, entry);
  } catch (const std::exception& copyError) {
    // Logged, not rethrown: Load calls this from its own catch block and must still go on to set
    // an empty table.
    engine::Log::Error(std::string("DataSave: the damaged entry cannot be kept: ") +
                       copyError.what());
  }
}

}  // namespace

// Tells whether the table has pairs, loading it if needed; a stored but empty table gives false.
bool DataSave::IsFileExists() {
  return !datas().empty();
}

// The default stands in for a missing key only. The whole text must be a number: "-12" is read,
// while "12x", "+5" and "2147483648" throw.
int DataSave::GetInt(const std::string& key, int defaultValue) {
  Table& table = datas();
  const auto it = Find(table, key);
  if (it == table.end()) return defaultValue;
  const std::string& text = it->second;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw DataSaveError("DataSave: the value of \"" + key + "\" is not a 32-bit decimal integer");
  }
  return value;
}

void DataSave::SetInt(const std::string& key, int value) {
  Put(datas(), key, std::to_string(value));
  Save();
}

std::string DataSave::GetString(const std::string& key, const std::string& defaultValue) {
  Table& table = datas();
  const auto it = Find(table, key);
  return it == table.end() ? defaultValue : it->second;
}

void DataSave::SetString(const std::string& key, const std::string& value) {
  Put(datas(), key, value);
  Save();
}

// A table not yet loaded stays unloaded; the copy kept under kDamagedEntryKey is not removed.
void DataSave::DeleteAll() {
  engine::PlayerPrefs::DeleteKey(kEntryKey);
  if (state().datas_) state().datas_->clear();
}

// Neither reloads nor rewrites anything: a loaded table is saved under the new key by the next
// setter, and an unloaded one is decrypted with it.
void DataSave::SetKey(std::string key) {
  if (key.size() != kKeyBytes) throw std::invalid_argument("DataSave: the key must be 16 bytes");
  state().key_ = std::move(key);
}

void DataSave::ResetKey() {
  const char* configured = std::getenv(kKeyVariable);
  if (configured && std::string_view(configured).size() == kKeyBytes) {
    state().key_ = configured;
    return;
  }
  if (configured) {
    // The configured text is a secret: the line names the setting, never its value.
    engine::Log::Error(std::string("DataSave: ") + kKeyVariable +
                       " must be 16 bytes; the built-in key is used");
  }
  state().key_ = kBuiltInKey;
}

DataSave::State& DataSave::state() {
  return engine::Runtime::Owned<State>();
}

void DataSave::Unload() {
  state().datas_.reset();
}

// Load sets datas_ on each path that returns, so the dereference holds. The reference is good only
// until Unload.
DataSave::Table& DataSave::datas() {
  if (!state().datas_) Load();
  return *state().datas_;
}

void DataSave::Load() {
  if (!engine::PlayerPrefs::HasKey(kEntryKey)) {
    state().datas_.emplace();
    return;
  }
  const std::string entry = engine::PlayerPrefs::GetString(kEntryKey);
  try {
    // Parsing without exceptions turns malformed text into a value that is not an object, so both
    // cases end in the same error.
    const auto json = nlohmann::ordered_json::parse(Decrypt(entry, Key()), nullptr, false);
    if (!json.is_object()) throw DataSaveError("DataSave: the stored table is not a JSON object");
    Table table;
    table.reserve(json.size());
    // Member by member: a value that is not text is left out, the others are kept.
    bool leftOut = false;
    for (const auto& [key, value] : json.items()) {
      if (!value.is_string()) {
        engine::Log::Error("DataSave: the stored value of \"" + key +
                           "\" is not text and is left out");
        leftOut = true;
        continue;
      }
      table.emplace_back(key, value.get<std::string>());
    }
    // For {"a":"1","b":2} only a enters the table, and the next save would lose b without this
    // copy.
    if (leftOut) KeepDamagedCopy(entry);
    state().datas_ = std::move(table);
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    KeepDamagedCopy(entry);
    state().datas_.emplace();
  }
}

// Needs a loaded table; both setters see to that by going through datas() first.
void DataSave::Save() {
  engine::PlayerPrefs::SetString(kEntryKey, Encrypt(CompactJson(*state().datas_), Key()));
}

const std::string& DataSave::Key() {
  if (!state().key_) ResetKey();
  return *state().key_;
}

// The random vector makes the entry differ at each save even for the same table; Base64 turns the
// bytes into text for the settings store.
std::string DataSave::Encrypt(const std::string& plainText, const std::string& key) {
  return Base64Encode(AesCbcEncrypt(plainText, key));
}

std::string DataSave::Decrypt(const std::string& encryptedText, const std::string& key) {
  const auto bytes = Base64Decode(encryptedText);
  if (!bytes) throw DataSaveError("DataSave: the stored entry is not Base64");
  try {
    return AesCbcDecrypt(*bytes, key);
  } catch (const CipherError& error) {
    throw DataSaveError(std::string("DataSave: the stored entry cannot be decrypted: ") +
                        error.what());
  }
}

}  // namespace Orvia::SDK
