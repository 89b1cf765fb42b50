// libFuzzer harness for the game configuration's entries: any JSON (an object is the whole
// configuration, anything else the value of one entry) read into the account record, then
// every entry asked for as each type the game and the services ask for, through the record
// and through the game-facing user's GetConfig. A value that does not convert must give the
// default (and a log line), never an error and never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/account/game_config_name.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"
#include "services/account/orvia_user.h"
#include "services/net/server_answer.h"
#include "tests/support/fuzz/fuzz_settings.h"

using namespace Orvia::SDK;
using Json = nlohmann::ordered_json;

namespace {

// The game-facing user's configuration reads over one record; nothing else is used.
class ConfigUser : public IOrviaUser<::GameData> {
 public:
  explicit ConfigUser(const OrviaUser& user) : user_(user) {}
  OrviaEvent<int> onChangeCoin() override { return OrviaEvent<int>(event_); }
  OrviaEvent<int> onChangeMoney() override { return OrviaEvent<int>(event_); }
  OrviaEvent<int> onChangeHighRecord() override { return OrviaEvent<int>(event_); }
  int Money() override { return 0; }
  int Coin() override { return 0; }
  void SetCoin(int) override {}
  int HighRecord() override { return 0; }
  void SetHighRecord(int) override {}
  int LevelMapCurrent() override { return 0; }
  void SetLevelMapCurrent(int) override {}
  std::shared_ptr<::GameData> GameData() override { return nullptr; }
  void SetGameData(std::shared_ptr<::GameData>) override {}
  void SaveLocalUser() override {}
  IOrviaUser& LoadUser() override { return *this; }
  engine::Task<RequestResult> SaveDataAsync(std::string) override { co_return RequestResult::Fail; }

 protected:
  std::optional<Json> GetConfigEntry(const std::string& name) override {
    Json entry = user_.GetConfig<Json>(name);
    if (entry.is_null()) return std::nullopt;
    return entry;
  }

 private:
  const OrviaUser& user_;
  engine::Event<int> event_;
};

template <class Reader>
void AskEveryType(Reader& reader, const std::string& key) {
  (void)reader.template GetConfig<int>(key);
  (void)reader.template GetConfig<long long>(key);
  (void)reader.template GetConfig<float>(key);
  (void)reader.template GetConfig<double>(key);
  (void)reader.template GetConfig<bool>(key);
  (void)reader.template GetConfig<std::string>(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test_support::FuzzSettings();
  Json parsed;
  try {
    parsed = ParseServerAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const AnswerError&) {
    return 0;
  }
  const Json config = parsed.is_object() ? parsed : Json{{"value", parsed}};
  auto record = std::make_shared<OrviaUser>();
  record->LoadUser(Json{{"gameConfig", config}});
  ConfigUser user(*record);
  for (const auto& [key, value] : config.items()) {
    AskEveryType(*record, key);
    AskEveryType(user, key);
  }
  for (const char* key :
       {GameConfigName::ShopDiamondScale, GameConfigName::IntersitialRewardDiamondScale,
        GameConfigName::DelayLoading}) {
    AskEveryType(*record, key);
    AskEveryType(user, key);
  }
  return 0;
}
