#include "services/account/fake_server.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/device/platform_info.h"
#include "services/account/json_reads.h"
#include "services/account/saturating_add.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_routes.h"
#include "services/net/server_answer.h"
#include "services/store/data_save.h"

namespace Orvia::SDK {

namespace {

using Json = nlohmann::ordered_json;

// Longest request body and built-in token accepted.
constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxTokenBytes = 8192;

constexpr const char* kUpdateCode = "UPDATE_SUCCESS";
constexpr const char* kUpdateMessage = "Update success.";
constexpr const char* kGetCode = "GET_SUCCESS";
constexpr const char* kGetMessage = "Get data success.";

Json ParseObject(const std::string& text, const char* what) {
  if (text.size() > kMaxBodyBytes) throw AnswerError(std::string(what) + " is too long");
  Json json;
  try {
    json = ParseServerAnswer(text);
  } catch (const AnswerError&) {
    throw AnswerError(std::string(what) + " is not JSON");
  }
  if (!json.is_object()) throw AnswerError(std::string(what) + " is not a JSON object");
  return json;
}

Json RequestBody(const std::string& json) {
  return ParseObject(json, "the request body");
}

std::string Envelope(Json data, const char* code, const char* message, bool compact = false) {
  Json answer = Json::object();
  answer["data"] = std::move(data);
  answer["isSuccess"] = true;
  answer["statusCode"] = 200;
  answer["success"] = Json{{"code", code}, {"message", message}};
  return compact ? answer.dump(-1, ' ', false, Json::error_handler_t::replace)
                 : answer.dump(2, ' ', false, Json::error_handler_t::replace);
}

// "__key" += amount; returns the new value.
int AddTo(const char* key, int amount) {
  const int value = SaturatingAdd(DataSave::GetInt(key, 0), amount);
  DataSave::SetInt(key, value);
  return value;
}

Json GameConfig() {
  const std::string& text = OrviaConfig::Instance().gameConfig;
  if (text.empty()) return Json::object();
  return ParseObject(text, "OrviaConfig's gameConfig");
}

// A text member as sent: a text, or null when missing or null.
Json TextOrNull(const Json& body, const char* name) {
  const Json* value = FindMember(body, name);
  if (!value || value->is_null()) return nullptr;
  return ReadText(body, name);
}

std::string UserAnswer(Json gamePackageId, Json deviceId, Json adsId, int platform) {
  const std::string gameData = DataSave::GetString(FakeServer::kGameDataKey, "");
  Json user = Json::object();
  user["accessToken"] = FakeServer::AccessToken();
  user["timeExpired"] = "2027-04-28T09:31:01.003Z";
  user["gamePackageId"] = std::move(gamePackageId);
  user["gameId"] = 0;
  user["deviceId"] = std::move(deviceId);
  user["adsId"] = std::move(adsId);
  user["platform"] = platform;
  user["gameConfig"] = GameConfig();
  user["locked"] = false;
  user["coin"] = DataSave::GetInt(FakeServer::kCoinKey, 0);
  user["money"] = DataSave::GetInt(FakeServer::kMoneyKey, 0);
  user["exp"] = DataSave::GetInt(FakeServer::kExpKey, 0);
  user["levelMapCurrent"] = DataSave::GetInt(FakeServer::kLevelMapCurrentKey, 0);
  user["gameData"] = gameData.empty() ? Json(nullptr) : Json(gameData);
  user["win"] = DataSave::GetInt(FakeServer::kWinKey, 0);
  user["lose"] = DataSave::GetInt(FakeServer::kLoseKey, 0);
  user["_id"] = FakeServer::kUserId;
  user["createdAt"] = "2024-08-01T09:31:00.922Z";
  user["lastLogin"] = "2024-08-01T09:31:01.003Z";
  user["__v"] = 0;
  user["id"] = FakeServer::kUserId;
  return Envelope(std::move(user), "LOGIN_SUCCESS", "Login success ", true);
}

std::string Login(const std::string& json) {
  const Json body = RequestBody(json);
  return UserAnswer(TextOrNull(body, "gamePackageId"), TextOrNull(body, "deviceId"),
                    TextOrNull(body, "adsId"), ReadInt(body, "platform"));
}

std::string UserInfo() {
  return UserAnswer(engine::PlatformInfo::ApplicationIdentifier(),
                    engine::PlatformInfo::DeviceUniqueIdentifier(), "1defsf", 0);
}

std::string SetAll(const std::string& json) {
  const Json body = RequestBody(json);
  const int levelMapCurrent = ReadInt(body, "levelMapCurrent");
  const int coin = ReadInt(body, "coin");
  const int exp = ReadInt(body, "exp");
  const std::string gameData = ReadText(body, "gameData");
  DataSave::SetInt(FakeServer::kCoinKey, coin);
  DataSave::SetInt(FakeServer::kExpKey, exp);
  DataSave::SetInt(FakeServer::kLevelMapCurrentKey, levelMapCurrent);
  DataSave::SetString(FakeServer::kGameDataKey, gameData);
  return Envelope(Json::object(), kUpdateCode, kUpdateMessage);
}

std::string AddValue(const std::string& json, const char* member, const char* key) {
  const int amount = ReadInt(RequestBody(json), member);
  return Envelope(Json{{member, AddTo(key, amount)}}, kUpdateCode, kUpdateMessage);
}

// The money change (a body carrying "money") or the money read (an empty body).
std::string Money(const std::string& json) {
  if (json.find_first_not_of(" \t\r\n") != std::string::npos) {
    const Json body = RequestBody(json);
    if (FindMember(body, "money")) {
      const int total = AddTo(FakeServer::kMoneyKey, ReadInt(body, "money"));
      return Envelope(Json{{"money", total}}, kUpdateCode, kUpdateMessage);
    }
  }
  return Envelope(DataSave::GetInt(FakeServer::kMoneyKey, 0), kGetCode, kGetMessage);
}

std::string SetWinLose(const std::string& json) {
  if (ReadBool(RequestBody(json), "result")) {
    AddTo(FakeServer::kWinKey, 1);
  } else {
    AddTo(FakeServer::kLoseKey, 1);
  }
  const Json data = {{"win", DataSave::GetInt(FakeServer::kWinKey, 0)},
                     {"lose", DataSave::GetInt(FakeServer::kLoseKey, 0)}};
  return Envelope(data, kUpdateCode, kUpdateMessage);
}

std::string SetData(const std::string& json) {
  DataSave::SetString(FakeServer::kGameDataKey, ReadText(RequestBody(json), "gameData"));
  return Envelope(Json::object(), kUpdateCode, kUpdateMessage);
}

std::string GetRewar() {
  const Json data = {{"amount", 1},
                     {"isSuccess", true},
                     {"user", "66a9fbccf224ee151e6c428e"},
                     {"id", "66aa0a0b9e003c04f151ce06"}};
  return Envelope(data, kGetCode, kGetMessage);
}

std::string Received() {
  return Envelope(Json{{"coin", 1}, {"money", 701}}, kUpdateCode, kUpdateMessage);
}

bool IsBase64UrlPart(const std::string& part) {
  if (part.empty()) return false;
  for (const char c : part) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string LoadAccessToken() {
  const Json asset = engine::Resources::LoadJson(FakeServer::kAssetName);
  const std::string file = std::string(FakeServer::kAssetName) + ".json";
  const engine::AssetReader reader(asset, file);
  std::string token = reader.String("accessToken");
  if (token.size() > kMaxTokenBytes) reader.Fail("accessToken", "is too long");
  const auto first = token.find('.');
  const auto second = first == std::string::npos ? first : token.find('.', first + 1);
  if (second == std::string::npos || token.find('.', second + 1) != std::string::npos ||
      !IsBase64UrlPart(token.substr(0, first)) ||
      !IsBase64UrlPart(token.substr(first + 1, second - first - 1)) ||
      !IsBase64UrlPart(token.substr(second + 1))) {
    reader.Fail("accessToken", "must be a JSON Web Token: three base64url parts joined by dots");
  }
  return token;
}

}  // namespace

FakeServer& FakeServer::Instance() {
  static FakeServer server;
  return server;
}

const std::string& FakeServer::AccessToken() {
  static const std::string token = LoadAccessToken();
  return token;
}

namespace {

// The answer of each route the in-process server serves. "/api/v1/user/money" answers the
// change and the read alike (see the header).
using Handler = std::string (*)(const std::string& json);
struct Served {
  ServerRoute route;
  Handler handler;
};

const Served kServed[] = {
    {OrviaRoutes::kLogin, &Login},
    {OrviaRoutes::kInfo, [](const std::string&) { return UserInfo(); }},
    {OrviaRoutes::kSaveAll, &SetAll},
    {OrviaRoutes::kCoin,
     [](const std::string& json) { return AddValue(json, "coin", FakeServer::kCoinKey); }},
    {OrviaRoutes::kExp,
     [](const std::string& json) { return AddValue(json, "exp", FakeServer::kExpKey); }},
    {OrviaRoutes::kLevelMapCurrent,
     [](const std::string& json) {
       return AddValue(json, "levelMapCurrent", FakeServer::kLevelMapCurrentKey);
     }},
    {OrviaRoutes::kMoney, &Money},
    {OrviaRoutes::kGetMoney, &Money},
    {OrviaRoutes::kWinLose, &SetWinLose},
    {OrviaRoutes::kSync, &SetData},
    {OrviaRoutes::kReward, [](const std::string&) { return GetRewar(); }},
    {OrviaRoutes::kReceived, [](const std::string&) { return Received(); }},
};

}  // namespace

std::optional<std::string> FakeServer::GetFakeUrl(const std::string& url, const std::string& method,
                                                  const std::string& json) {
  for (const Served& served : kServed) {
    if (served.route.Matches(method, url)) return served.handler(json);
  }
  return std::nullopt;
}

WebRequest FakeServer::Answer(const std::string& url, const std::string& method,
                              const std::string& json) {
  WebRequest web;
  try {
    web.text = GetFakeUrl(url, method, json).value_or("");
    web.result = engine::HttpResult::Success;
  } catch (const std::exception& error) {
    engine::Log::Error("FakeServer: " + url + ": " + error.what());
    web.result = engine::HttpResult::DataProcessingError;
    web.text.clear();
    web.error = error.what();
  }
  return web;
}

}  // namespace Orvia::SDK
