#pragma once
// The in-process server: with OrviaConfig's isFakeServer set, the HTTP layer hands each
// request's path, method and body to the in-process server instead of the network (through
// InProcessTransport). It answers the account and reward routes of the route table from
// values it keeps under "__" keys of the encrypted local store (DataSave), so that login,
// sync, rewards and currency changes work offline with the same client code; any other
// request, a known path with another method included, is a success without text. It checks
// no token and no signs. Main thread only.
//
// "/api/v1/user/money" serves both money requests: a body carrying "money" adds that amount
// to "__money" and answers the new total as "data"."money"; an empty body (the money read)
// answers "data" as the number held in "__money". So gems earned offline are kept.
#include <optional>
#include <string>

#include "services/net/web_request.h"

namespace Orvia::SDK {

class FakeServer {
 public:
  // The asset holding the built-in access token ("accessToken").
  static constexpr const char* kAssetName = "FakeServer";
  // Store keys of the in-process server's account.
  static constexpr const char* kCoinKey = "__coin";
  static constexpr const char* kMoneyKey = "__money";
  static constexpr const char* kExpKey = "__exp";
  static constexpr const char* kLevelMapCurrentKey = "__levelMapCurrent";
  static constexpr const char* kGameDataKey = "__gameData";
  static constexpr const char* kWinKey = "__win";
  static constexpr const char* kLoseKey = "__lose";
  // The user object's fixed identity.
  static constexpr const char* kUserId = "66ab55d4e12cc9094ea96daa";

  static FakeServer& Instance();

  // The answer text for `url` (the path, without the base address) sent with `method` and
  // the request body `json` ("" for none); absent for a route it does not answer. Throws for a body
  // that is not a JSON object (or a member of the wrong type) where the handler reads one, for a
  // gameConfig that is not a JSON object and for a missing or bad token asset.
  std::optional<std::string> GetFakeUrl(const std::string& url, const std::string& method,
                                        const std::string& json);

  // One request as the HTTP layer delivers it: result 1 with the answer text (empty for an
  // unknown route), or, when GetFakeUrl fails, a logged error and result 4 (data processing
  // error) with the error text in `error`. Never throws.
  WebRequest Answer(const std::string& url, const std::string& method, const std::string& json);

  // The built-in access token, read from the asset on first use and kept. Throws
  // engine::AssetError for a missing asset or a value that is not a JSON Web Token.
  static const std::string& AccessToken();
};

}  // namespace Orvia::SDK
