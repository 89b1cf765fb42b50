// The account record's changes and its sync with the server: the setters, the coalesced
// auto-save, the full save, money through the server, the win-lose report and the reset.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/net/http_client.h"
#include "engine/storage/settings_store.h"
#include "services/account/json_reads.h"
#include "services/account/on_exit.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/account/saturating_add.h"
#include "services/net/jwt_utility.h"
#include "services/net/orvia_http_support.h"
#include "services/net/server_answer.h"
#include "services/store/data_save.h"

namespace Orvia::SDK {

namespace {

constexpr int kRequestTimeout = 20;

// `value` + `amount`; an error naming `what` when the sum leaves the 32-bit range.
int CheckedAdd(int value, int amount, const char* what) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max()) {
    throw std::overflow_error(std::string(what) + " out of range");
  }
  return static_cast<int>(sum);
}

std::string RequestBody(const nlohmann::ordered_json& body) {
  return body.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void OrviaUser::SetCoin(int value) {
  _coin = value;
  DataSave::SetInt(kCoinKey, value);
  AutoSave();
  onChangeCoin.Invoke(_coin);
}

void OrviaUser::SetExp(int value) {
  _exp = value;
  DataSave::SetInt(kExpKey, value);
  AutoSave();
  onChangeExp.Invoke(_exp);
}

void OrviaUser::SetLevelMapCurrent(int value) {
  _levelMapCurrent = value;
  DataSave::SetInt(kLevelMapCurrentKey, value);
  AutoSave();
  onChangeLevelMapCurrent.Invoke(_levelMapCurrent);
}

void OrviaUser::SetHighRecord(int value) {
  _highRecord = value;
  DataSave::SetInt(kHighRecordKey, value);
  AutoSave();
  onChangeHighRecord.Invoke(_highRecord);
}

void OrviaUser::SetGameData(std::string value) {
  _gameData = std::move(value);
  DataSave::SetString(kGameDataKey, _gameData);
  AutoSave();
  onChangeGameData.Invoke(_gameData);
}

bool OrviaUser::RecordAttempt(const AccountValues& values) {
  const bool added = syncState_.AddAttempt(values);
  syncState_.Store();
  // On disk before the request leaves (requests go out on their own thread, before the end
  // of the frame): a kill after the server took it must not forget that it was sent.
  try {
    engine::PlayerPrefs::Save();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The settings could not be saved before a full save: ") +
                       error.what());
  }
  return added;
}

void OrviaUser::SettleAttempt(const WebRequest& web, const AccountValues& values, bool added) {
  // Counting from a save the server never took would drop the local change at the next
  // login when the server credited coins meanwhile.
  syncState_.SettleAttempt(values, added, web.NotHandled());
  syncState_.Store();
}

void OrviaUser::Acknowledge(const AccountValues& sent, bool added) {
  ++acknowledgedSaves_;
  syncState_.Acknowledge(sent, !added);
  syncState_.Store();
}

std::string OrviaUser::FullSaveBody(const std::string& gameDataBase64) const {
  nlohmann::ordered_json body;
  body["coin"] = _coin;
  body["exp"] = _exp;
  body["levelMapCurrent"] = _levelMapCurrent;
  body["highRecord"] = _highRecord;
  body["gameData"] = gameDataBase64;
  return RequestBody(body);
}

void OrviaUser::SavePendingNow() {
  autoSave_.SendPendingNow();
}

void OrviaUser::SavePendingBeforeQuit() {
  if (!HasUnsentValues()) return;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(kQuitSaveTimeoutSeconds));
  const auto remaining = [&] {
    return std::max(0.05, std::chrono::duration<double>(deadline - Clock::now()).count());
  };
  try {
    // An expired (or missing) token would have the save refused: renew it first, within
    // the quit's time limit, else leave the change marked unsent for the next start.
    if (OrviaHttpSupport::Transport().UsesAccessToken() && NeedsNewToken() &&
        !OrviaLoginSupport::RenewTokenBlocking(remaining())) {
      engine::Log::Error(
          "The quit save is not sent: the access token could not be renewed; "
          "the change stays marked unsent");
      return;
    }
    if (saveInFlight_) {
      // The server takes saves in the order they reach it, and the auto-save's is still on
      // its way: this one goes only once that one is answered, else the older values could
      // land last. Otherwise the change stays marked unsent for the next start.
      engine::HttpClient::Instance().WaitAll(static_cast<int>(remaining() * 1000));
      if (engine::HttpClient::Instance().InFlight() > 0) {
        engine::Log::Error(
            "The quit save is not sent: an earlier save is still on its way; the change "
            "stays marked unsent");
        return;
      }
    }
    const AccountValues values = CurrentValues();
    std::string gameData = ConvertToBase64(values.gameData);
    const bool added = RecordAttempt(values);
    const WebRequest web = OrviaHttpSupport::SendRequestBlocking(
        OrviaRoutes::kSaveAll, FullSaveBody(gameData), remaining());
    SettleAttempt(web, values, added);
    const auto result = ReadResult(web);
    if (result && result->isSuccess) {
      Acknowledge(values, added);
    } else {
      engine::Log::Error("The quit save failed; the change stays marked unsent");
    }
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Full save failed: ") + error.what());
  }
}

bool OrviaUser::NeedsNewToken() {
  const std::string& token = OrviaHttpSupport::Token();
  if (token.empty()) return true;
  try {
    return JwtUtility::IsTokenExpired(token);
  } catch (const std::exception&) {
    return false;  // undecodable: sent as it is, as every other request
  }
}

engine::Task<std::optional<OrviaResultRequest>> OrviaUser::SaveAllAsync(SaveCheck check) {
  try {
    // One full save at a time, so the server receives them in order; a save that waited
    // sends only what the earlier one left unsent.
    while (saveInFlight_) co_await engine::NextFrame();
    const AccountValues values = CurrentValues();
    std::string gameData = ConvertToBase64(values.gameData);
    const bool duplicate =
        check == SaveCheck::Zeros
            ? values == AccountValues{}
            : CacheDataSyncServer().Matches(values.coin, values.exp, values.highRecord,
                                            values.levelMapCurrent, gameData);
    if (duplicate) {
      OrviaResultRequest result;
      result.isSuccess = true;
      result.code = "UPDATE_DUPLICATE";
      result.coin = values.coin;
      result.exp = values.exp;
      co_return result;
    }
    saveInFlight_ = true;
    const OnExit inFlight{[this] { saveInFlight_ = false; }};
    // Remembered before it leaves: if its answer is lost, the next login can tell whether
    // the server took it. Not remembered between a 401 and its re-send after the new
    // login, whose merge would else count the local change from it.
    const auto attempt = std::make_shared<SentAttempt>(SentAttempt{this, values});
    attempt->added = RecordAttempt(values);
    const OnExit detach{[attempt] { attempt->user = nullptr; }};
    OrviaHttpSupport::ResendHooks hooks{
        [attempt] {
          if (!attempt->user) return;
          attempt->user->syncState_.SettleAttempt(attempt->values, attempt->added, true);
          attempt->user->syncState_.Store();
          attempt->added = false;
        },
        [attempt] {
          if (attempt->user) attempt->added = attempt->user->RecordAttempt(attempt->values);
        }};
    const WebRequest web = co_await OrviaHttpSupport::SendRequest(
        OrviaRoutes::kSaveAll, FullSaveBody(gameData), kRequestTimeout, std::move(hooks));
    SettleAttempt(web, values, attempt->added);
    auto result = ReadResult(web);
    // Only values the server accepted count as sent.
    if (result && result->isSuccess) Acknowledge(values, attempt->added);
    co_return result;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Full save failed: ") + error.what());
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

engine::Task<OrviaResultRequest> OrviaUser::AddCoinAsync(int coin) {
  try {
    SetCoin(CheckedAdd(_coin, coin, "coin"));
    co_return OrviaResultRequest::CreateResultSuccess();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

engine::Task<OrviaResultRequest> OrviaUser::AddExpAsync(int exp) {
  try {
    SetExp(CheckedAdd(_exp, exp, "exp"));
    co_return OrviaResultRequest::CreateResultSuccess();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

engine::Task<OrviaResultRequest> OrviaUser::SetHighRecordAsync(int highRecord) {
  try {
    SetHighRecord(highRecord);
    co_return OrviaResultRequest::CreateResultSuccess();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    co_return OrviaResultRequest{};
  }
}

engine::Task<OrviaResultRequest> OrviaUser::SetLevelMapCurrentAsync(int levelMapCurrent) {
  try {
    SetLevelMapCurrent(CheckedAdd(_levelMapCurrent, levelMapCurrent, "levelMapCurrent"));
    co_return OrviaResultRequest::CreateResultSuccess();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    co_return OrviaResultRequest{};
  }
}

engine::Task<OrviaResultRequest> OrviaUser::SaveDataAsync(std::string data) {
  SetGameData(std::move(data));
  co_return OrviaResultRequest::CreateResultSuccess();
}

engine::Task<std::optional<OrviaResultRequest>> OrviaUser::AddCurrency(std::string currency,
                                                                       int amount) {
  static constexpr std::pair<const char*, ServerRoute> kPaths[] = {
      {"coin", OrviaRoutes::kCoin},
      {"money", OrviaRoutes::kMoney},
      {"exp", OrviaRoutes::kExp},
      {"levelMapCurrent", OrviaRoutes::kLevelMapCurrent},
      {"highRecord", OrviaRoutes::kHighRecord},
  };
  const auto* path = std::find_if(std::begin(kPaths), std::end(kPaths),
                                  [&](const auto& entry) { return currency == entry.first; });
  if (path == std::end(kPaths))
    throw std::invalid_argument("unknown currency \"" + currency + "\"");
  nlohmann::ordered_json body;
  body[currency] = amount;
  const WebRequest web =
      co_await OrviaHttpSupport::SendRequest(path->second, RequestBody(body), kRequestTimeout);
  co_return ReadResult(web);
}

void OrviaUser::SetMoneyValue(int money) {
  _money = money;
  // A record built from local data reads its money from the store.
  DataSave::SetInt(kMoneyKey, money);
  onChangeMoney.Invoke(_money);
}

engine::Task<OrviaResultRequest> OrviaUser::AddMoneyAsync(int money) {
  if (money < 0) {
    engine::Log::Error("money không thể truyền số âm");
    co_return OrviaResultRequest{};
  }
  try {
    const auto result = co_await Own(AddCurrency("money", money));
    if (!result) throw AnswerError("the server's answer could not be processed");
    if (result->isSuccess) SetMoneyValue(SaturatingAdd(_money, money));
    co_return *result;
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

engine::Task<OrviaResultRequest> OrviaUser::UseMoneyAsync(int money) {
  if (_money < money) {
    engine::Log::Error("Không đủ money");
    co_return OrviaResultRequest{};
  }
  if (money < 0) {
    engine::Log::Error("money không thể truyền số âm");
    co_return OrviaResultRequest{};
  }
  try {
    const auto result = co_await Own(AddCurrency("money", -money));
    if (!result) throw AnswerError("the server's answer could not be processed");
    if (result->isSuccess) SetMoneyValue(SaturatingAdd(_money, -static_cast<std::int64_t>(money)));
    co_return *result;
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

engine::Task<std::optional<OrviaResultRequest>> OrviaUser::GetMoneyAsync() {
  const WebRequest web =
      co_await OrviaHttpSupport::SendRequest(OrviaRoutes::kGetMoney, "", kRequestTimeout);
  try {
    nlohmann::ordered_json answer;
    auto result = ReadResult(web, &answer);
    if (result && result->isSuccess) {
      const auto* data = FindMember(answer, "data");
      if (!data) throw MemberError("member \"data\" is missing");
      SetMoneyValue(ToInt(*data, "data"));
    }
    co_return result;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Money read failed: ") + error.what());
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

engine::Task<std::optional<OrviaResultRequest>> OrviaUser::SetWinLoseAsync(bool isWin) {
  nlohmann::ordered_json body;
  body["result"] = isWin;
  const WebRequest web = co_await OrviaHttpSupport::SendRequest(OrviaRoutes::kWinLose,
                                                                RequestBody(body), kRequestTimeout);
  try {
    co_return ReadResult(web);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Win-lose report failed: ") + error.what());
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

engine::Task<void> OrviaUser::ResetData() {
  co_await Own(UseMoneyAsync(Money()));
  SetCoin(0);
  SetExp(0);
  SetLevelMapCurrent(0);
  SetGameData("");
  co_await Own(SaveAllAsync());
}

}  // namespace Orvia::SDK
