// libFuzzer harness for the login answer, read as the login reads it: the envelope, then its
// user object into the account record (OrviaUser::LoadUser), over a record built from the
// local store as at a start without network. Any text must be read or refused with an error
// the login turns into a failed result; the record must then answer every read.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "services/account/game_config_name.h"
#include "services/account/game_data.h"
#include "services/account/json_reads.h"
#include "services/account/orvia_result_request.h"
#include "services/account/orvia_user.h"
#include "services/net/server_answer.h"
#include "tests/support/fuzz/fuzz_settings.h"

using namespace Orvia::SDK;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test_support::FuzzSettings();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::ordered_json answer;
  try {
    answer = ParseServerAnswer(text);
  } catch (const AnswerError&) {
    return 0;
  }
  const OrviaResultRequest result = OrviaResultRequest::Parse(answer);
  (void)result.ToString();
  const nlohmann::ordered_json* user = nullptr;
  try {
    user = ReadObject(answer, "data");
  } catch (const std::exception&) {
    return 0;
  }
  if (!user) return 0;
  auto record = std::make_shared<OrviaUser>();
  try {
    record->LoadUser(*user);
  } catch (const std::exception&) {
    // The login logs it and fails; the record must still be whole.
  }
  (void)record->ToString();
  (void)record->Coin();
  (void)record->Money();
  (void)record->HasUnsentValues();
  (void)record->GetConfig<int>(GameConfigName::ShopDiamondScale);
  (void)record->GetConfig<float>(GameConfigName::IntersitialRewardDiamondScale);
  (void)record->GetConfig<int>(GameConfigName::DelayLoading);
  (void)record->adCooldownHelper.GetCooldown("doubleRewardCD_com.orvia.digger");
  try {
    (void)GameData::FromJsonText(record->GameData());
  } catch (const GameDataError&) {
  }
  return 0;
}
