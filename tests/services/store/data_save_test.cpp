/*
 * Tests a table of texts that is stored in one settings entry as compact JSON, encrypted with
 * AES-CBC behind a 16-byte IV and then written as Base64. Setters change the table and rewrite the
 * entry at once, while getters load the table when it is first needed and then answer from memory.
 * A test that replaces the entry after that must call Unload, or the old table keeps answering.
 * The fixture's runtime holds the table and the key, so these do not pass from one test to the
 * next.
 */
#include "services/store/data_save.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/runtime.h"
#include "engine/storage/settings_store.h"
#include "services/net/base64.h"
#include "services/store/aes_cbc.h"
#include "tests/services/store/temp_settings.h"
#include "tests/support/driver/log_capture.h"

using engine::PlayerPrefs;
using Orvia::SDK::DataSave;

namespace {

// Repeats the built-in key on purpose: if the built-in one changes, these tests fail, because
// entries already stored could no longer be read.
const std::string kKey = "qmza7wLk!%2rt0vy";
// Has the required 16 characters too, so it is accepted as a key and differs from the first just
// in what it decrypts.
const std::string kOtherKey = "0123456789abcdef";

// Made outside this code base (openssl enc -aes-128-cbc, IV 00 01 .. 0f) from the table
// {"Coin":"12","GameData":""} under the built-in key.
const std::string kForeignEntry =
    "AAECAwQFBgcICQoLDA0ODxBF3a+DLNxsCOrdYoguHCYCd3wRL1kIPae+HP91dkEZ";

class DataSaveTest : public ::testing::Test {
 protected:
  // A key left in the environment would replace the built-in one, with which most expected entries
  // are made.
  DataSaveTest() { ::unsetenv(DataSave::kKeyVariable); }

  // A restart of the app: the store reopens its file and the table is loaded again.
  void Restart() {
    // The order matters: the store is saved before it reopens its file, since unsaved writes would
    // be lost, and the table is dropped last so that the next getter loads from the reopened
    // store.
    PlayerPrefs::Save();
    settings.Restart();
    DataSave::Unload();
  }
  static std::string Entry() { return PlayerPrefs::GetString(DataSave::kEntryKey); }
  static std::string PlainEntry(const std::string& key = kKey) {
    const auto bytes = Orvia::SDK::Base64Decode(Entry());
    EXPECT_TRUE(bytes.has_value());
    // The first 16 bytes are the IV, and what follows must be whole AES blocks of 16 bytes.
    EXPECT_EQ((bytes->size() - 16) % 16, 0u);
    return Orvia::SDK::AesCbcDecrypt(*bytes, key);
  }
  static std::string EntryOf(const std::string& plain, const std::string& key = kKey) {
    return Orvia::SDK::Base64Encode(Orvia::SDK::AesCbcEncrypt(plain, key));
  }

  // Members are destroyed in reverse order, so the runtime goes first, while the log capture and
  // the settings still exist.
  services_test::TempSettings settings;
  test_support::LogCapture log;
  engine::Runtime runtime;  // holds the table and the key of this test
};

TEST_F(DataSaveTest, FreshInstallReadsDefaultsAndWritesNothing) {
  EXPECT_FALSE(DataSave::IsFileExists());
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 0);
  EXPECT_EQ(DataSave::GetString("GameData", ""), "");
  EXPECT_EQ(DataSave::GetString("GameData", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey(DataSave::kEntryKey));
  // A missing entry is the normal state of a new install and is not logged, unlike the damaged
  // entries further down.
  EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(DataSaveTest, ReadsAnEntryMadeByAnotherAesImplementation) {
  // Nothing has loaded the table yet in this test, so the entry can be put in without an Unload.
  PlayerPrefs::SetString(DataSave::kEntryKey, kForeignEntry);
  EXPECT_TRUE(DataSave::IsFileExists());
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 12);
  // The stored value is an empty text, which counts as present: the default "absent" must not come
  // back.
  EXPECT_EQ(DataSave::GetString("GameData", "absent"), "");
}

TEST_F(DataSaveTest, WritesTheCompactTableInInsertionOrderAndReadsItBackAfterARestart) {
  DataSave::SetInt("Coin", 12);
  DataSave::SetString("GameData", "");
  DataSave::SetInt("Exp", -5);
  DataSave::SetInt("Coin", 13);  // replacing keeps the key's place
  EXPECT_EQ(PlainEntry(), R"({"Coin":"13","GameData":"","Exp":"-5"})");
  // Numbers are kept as text, so the same entry can be read either way.
  EXPECT_EQ(DataSave::GetString("Exp"), "-5");
  EXPECT_EQ(DataSave::GetInt("Exp"), -5);

  Restart();
  EXPECT_TRUE(DataSave::IsFileExists());
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 13);
  EXPECT_EQ(DataSave::GetString("GameData", "absent"), "");
  EXPECT_EQ(DataSave::GetInt("Exp", 0), -5);
}

TEST_F(DataSaveTest, EverySaveDrawsANewIvAndBothEntriesReadBackEqual) {
  DataSave::SetString("GameData", "same");
  const std::string first = Entry();
  DataSave::SetString("GameData", "same");
  const std::string second = Entry();
  EXPECT_NE(first, second);
  // The length does not depend on the IV. The table {"GameData":"same"} has 19 bytes, which pad to
  // 32; with the IV that makes 48 bytes, or 64 Base64 characters, both times.
  EXPECT_EQ(first.size(), second.size());
  for (const auto& entry : {first, second}) {
    PlayerPrefs::SetString(DataSave::kEntryKey, entry);
    DataSave::Unload();
    EXPECT_EQ(DataSave::GetString("GameData"), "same");
  }
}

TEST_F(DataSaveTest, DamagedEntryGivesOneErrorLineAnEmptyTableAndIsReplacedOnTheNextSet) {
  // The lengths sit around the 16-byte IV: 15 bytes do not hold one, 16 hold an IV and nothing
  // else, and 40 leave 24 bytes, which is one and a half blocks.
  const std::string fifteenBytes = Orvia::SDK::Base64Encode(std::string(15, 'x'));
  const std::string ivOnly = Orvia::SDK::Base64Encode(std::string(16, 'x'));
  const std::string ragged = Orvia::SDK::Base64Encode(std::string(40, 'x'));
  const struct {
    const char* name;
    std::string entry;
  } cases[] = {
      {"not Base64", "this is not Base64!"},
      {"empty", ""},
      {"fewer than 16 bytes", fifteenBytes},
      {"no ciphertext", ivOnly},
      {"ciphertext not whole blocks", ragged},
      {"another key", EntryOf(R"({"Coin":"12"})", kOtherKey)},
      {"not JSON", EntryOf("Coin=12")},
      {"not an object", EntryOf(R"(["Coin","12"])")},
      {"not UTF-8", EntryOf("{\"Coin\":\"\xff\"}")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    PlayerPrefs::SetString(DataSave::kEntryKey, c.entry);
    // The SetInt that ends the previous round leaves a loaded table, which would hide the new
    // entry without this call.
    DataSave::Unload();
    EXPECT_FALSE(DataSave::IsFileExists());
    EXPECT_EQ(DataSave::GetInt("Coin", 7), 7);
    // Two calls have needed the table by now and still there is one line: after a failed load the
    // empty table stays in place and the entry is not tried again.
    ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // The error line must not give away the key.
    EXPECT_EQ(log.Lines()[0].text.find(kKey), std::string::npos);
    EXPECT_EQ(Entry(), c.entry);  // kept until the next save
    EXPECT_EQ(PlayerPrefs::GetString(DataSave::kDamagedEntryKey), c.entry);  // and after it

    DataSave::SetInt("Coin", 3);
    EXPECT_EQ(PlainEntry(), R"({"Coin":"3"})");
  }
}

TEST_F(DataSaveTest, AValueThatIsNotTextIsLeftOutTheOthersAreKeptAndTheEntryIsCopied) {
  // Coin is a JSON number here, while the table holds texts only. That one value is dropped, so
  // GetInt falls back to its default 7, and the other two stay readable.
  const std::string entry = EntryOf(R"({"Coin":12,"Exp":"4","GameData":"{}"})");
  PlayerPrefs::SetString(DataSave::kEntryKey, entry);
  DataSave::Unload();
  EXPECT_EQ(DataSave::GetInt("Coin", 7), 7);
  EXPECT_EQ(DataSave::GetInt("Exp", 0), 4);
  EXPECT_EQ(DataSave::GetString("GameData"), "{}");
  EXPECT_EQ(log.CountContaining("\"Coin\" is not text"), 1);
  EXPECT_EQ(PlayerPrefs::GetString(DataSave::kDamagedEntryKey), entry);

  // The next save writes the table without the value; the copy still holds it.
  DataSave::SetInt("Exp", 5);
  EXPECT_EQ(PlainEntry(), R"({"Exp":"5","GameData":"{}"})");
  EXPECT_EQ(PlayerPrefs::GetString(DataSave::kDamagedEntryKey), entry);
}

TEST_F(DataSaveTest, TextValuesReadBackUnchanged) {
  const std::string values[] = {
      R"(say "hi")",
      R"(C:\path\to\"file")",
      "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
      "line\nbreak\ttab\x01",
      "{\"nested\":\"json\"}",
      std::string(5000, 'z'),
  };
  for (size_t i = 0; i < std::size(values); ++i) {
    // The key also holds a quote, a backslash and a two-byte character, so the escaping of keys is
    // tested along with that of values.
    DataSave::SetString("key " + std::to_string(i) + " \"\\\xc3\xa9", values[i]);
  }
  Restart();
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(DataSave::GetString("key " + std::to_string(i) + " \"\\\xc3\xa9", "absent"),
              values[i]);
  }
}

// Stored entries are read by other builds of the app: the saved text must stay the JSON
// library's compact dump for every character, bad UTF-8 included.
TEST_F(DataSaveTest, TheSavedTextIsTheCompactJsonDumpForEveryCharacter) {
  // Starts with the zero byte, so the text has to be carried by its length and not end at the
  // first zero.
  std::string everyAscii;
  for (int c = 0; c < 0x80; ++c) everyAscii += static_cast<char>(c);
  // The third table holds invalid UTF-8: FF can never occur, C3 lacks its second byte, and 80
  // continues nothing. Its literal is split before the "b", which would otherwise be read as
  // another hex digit of the escape.
  const std::pair<std::string, std::string> tables[][2] = {
      {{"ascii", everyAscii}, {everyAscii, "key of every character"}},
      {{"plain", "x"}, {"caf\xc3\xa9", "\xe6\x97\xa5 \"\x01"}},
      {{"bad utf-8",
        "a\xff\xc3"
        "b"},
       {"\x80", "tail"}},
  };
  for (const auto& table : tables) {
    DataSave::DeleteAll();
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : table) {
      DataSave::SetString(key, value);
      json[key] = value;
    }
    // The arguments ask for no indentation, leave non-ASCII characters unescaped, and put U+FFFD
    // in place of invalid bytes, where the library would throw by default.
    EXPECT_EQ(PlainEntry(),
              json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
}

TEST_F(DataSaveTest, GetIntTakesOnlyPlainDecimalInt32Text) {
  // The numbers reach both ends of the int range, and 2147483648 is one past the upper end.
  // Leading zeros are allowed and stay decimal, so "007" is 7, but a plus sign, spaces, fractions
  // and hex are refused.
  const struct {
    std::string text;
    bool ok;
    int value;
  } cases[] = {
      {"0", true, 0},
      {"-5", true, -5},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"007", true, 7},
      {"2147483648", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+1", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"1.5", false, 0},
      {"0x10", false, 0},
      {"twelve", false, 0},
  };
  for (const auto& c : cases) {
    DataSave::SetString("n", c.text);
    if (c.ok) {
      EXPECT_EQ(DataSave::GetInt("n", 99), c.value) << c.text;
    } else {
      // The default 99 serves for a missing key. A key whose text is not a number throws instead,
      // so the caller does not mistake a bad value for an absent one.
      EXPECT_THROW(DataSave::GetInt("n", 99), Orvia::SDK::DataSaveError) << c.text;
    }
  }
  DataSave::SetInt("n", INT_MIN);
  EXPECT_EQ(DataSave::GetString("n"), "-2147483648");
}

TEST_F(DataSaveTest, DeleteAllEmptiesTheTableAndNeverLoadsAgain) {
  DataSave::SetInt("Coin", 5);
  const std::string saved = Entry();
  DataSave::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey(DataSave::kEntryKey));
  EXPECT_FALSE(DataSave::IsFileExists());
  // After DeleteAll the table counts as loaded and empty, so an entry put back behind it is not
  // read and Coin gives its default 0.
  PlayerPrefs::SetString(DataSave::kEntryKey, saved);  // the loaded table is the truth
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 0);
}

TEST_F(DataSaveTest, DeleteAllBeforeLoadingOnlyRemovesTheEntry) {
  PlayerPrefs::SetString(DataSave::kEntryKey, kForeignEntry);
  DataSave::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey(DataSave::kEntryKey));
  EXPECT_FALSE(DataSave::IsFileExists());
  EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(DataSaveTest, TheKeyIsASettingWithTheBuiltInDefault) {
  // Keys of 5 and 17 bytes are both refused: a key must have exactly 16 and is neither padded nor
  // cut.
  EXPECT_THROW(DataSave::SetKey("short"), std::invalid_argument);
  EXPECT_THROW(DataSave::SetKey(kKey + "x"), std::invalid_argument);

  DataSave::SetKey(kOtherKey);
  DataSave::SetInt("Coin", 1);
  EXPECT_EQ(PlainEntry(kOtherKey), R"({"Coin":"1"})");

  ::setenv(DataSave::kKeyVariable, "fedcba9876543210", 1);
  // Drops the key given to SetKey, so that the environment variable decides.
  DataSave::ResetKey();
  // A set writes the whole table again, so the entry moves to the new key without the old one
  // being needed to read it.
  DataSave::SetInt("Coin", 2);
  EXPECT_EQ(PlainEntry("fedcba9876543210"), R"({"Coin":"2"})");

  ::setenv(DataSave::kKeyVariable, "not sixteen bytes", 1);
  DataSave::ResetKey();
  // The value in the variable has 17 characters. It gives one error line that does not repeat the
  // value, and the built-in key is used.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  EXPECT_EQ(log.CountContaining("not sixteen bytes"), 0);
  DataSave::SetInt("Coin", 3);
  EXPECT_EQ(PlainEntry(kKey), R"({"Coin":"3"})");
  ::unsetenv(DataSave::kKeyVariable);
}

}  // namespace
