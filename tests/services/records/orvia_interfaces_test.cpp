/*
 * Pins at compile time that two SDK interfaces stay abstract and that the request results keep
 * their numbers, then tests how GetConfig turns a JSON entry into a C++ type. GetConfig is
 * inherited from IOrviaUser, and its raw entries come from GetConfigEntry, which ConfigUser
 * answers from a fixed JSON object.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"
#include "tests/support/driver/log_capture.h"

namespace {

static_assert(std::is_abstract_v<IOrviaSDK<GameData>>);
static_assert(std::is_abstract_v<IOrviaAnalytics>);
// Giving one of these results another number stops the build here.
static_assert(static_cast<int>(RequestResult::Success) == 0 &&
              static_cast<int>(RequestResult::Fail) == 1 &&
              static_cast<int>(RequestResult::Error) == 2);

// A user whose game configuration is a fixed JSON object.
class ConfigUser : public IOrviaUser<GameData> {
 public:
  explicit ConfigUser(nlohmann::ordered_json config) : config_(std::move(config)) {}

  OrviaEvent<int> onChangeCoin() override { return OrviaEvent<int>(changed_); }
  OrviaEvent<int> onChangeMoney() override { return OrviaEvent<int>(changed_); }
  OrviaEvent<int> onChangeHighRecord() override { return OrviaEvent<int>(changed_); }
  int Money() override { return 0; }
  int Coin() override { return 0; }
  void SetCoin(int) override {}
  int HighRecord() override { return 0; }
  void SetHighRecord(int) override {}
  int LevelMapCurrent() override { return 0; }
  void SetLevelMapCurrent(int) override {}
  // The leading :: is needed because inside this class the plain name GameData means this method
  // and not the record type.
  std::shared_ptr<::GameData> GameData() override { return nullptr; }
  void SetGameData(std::shared_ptr<::GameData>) override {}
  void SaveLocalUser() override {}
  IOrviaUser& LoadUser() override { return *this; }
  engine::Task<RequestResult> SaveDataAsync(std::string) override {
    return engine::FromResult(RequestResult::Success);
  }

 protected:
  // The name is looked up first because operator[] on a non-const JSON object would insert a null
  // for a missing one.
  std::optional<nlohmann::ordered_json> GetConfigEntry(const std::string& name) override {
    if (!config_.contains(name)) return std::nullopt;
    return config_[name];
  }

 private:
  nlohmann::ordered_json config_;
  engine::Event<int> changed_;
};

TEST(OrviaUserInterfaceTest, GetConfigConvertsOrFallsBackToTheDefault) {
  test_support::LogCapture log;
  ConfigUser user(nlohmann::ordered_json::parse(R"({"rate": 3, "name": "x", "ratio": 0.5})"));
  EXPECT_EQ(user.GetConfig<int>("rate"), 3);
  EXPECT_EQ(user.GetConfig<double>("ratio"), 0.5);
  EXPECT_EQ(user.GetConfig<std::string>("name"), "x");
  EXPECT_EQ(user.GetConfig<int>("missing"), 0);
  EXPECT_EQ(log.Lines().size(), 0u) << "a missing entry is not an error";
  // The text "x" cannot become an int, so the default 0 comes back as for a missing entry, but
  // this time with a log line.
  EXPECT_EQ(user.GetConfig<int>("name"), 0);
  EXPECT_TRUE(log.HasContaining("Game config \"name\""));
}

}  // namespace
