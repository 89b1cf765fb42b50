#pragma once
// The outcome of one request to the publisher's server, as the services library sees it.
#include <string>

#include "engine/net/http_request.h"

namespace Orvia::SDK {

struct WebRequest {
  // 0 in progress, 1 success, 2 connection error, 3 protocol error, 4 data processing error.
  engine::HttpResult result = engine::HttpResult::InProgress;
  // The answer's body; set on codes 1 and 4 and on every answer of the in-process server.
  std::string text;
  // The engine's error text; set on codes 2 and 3.
  std::string error;

  bool Failed() const {
    return result == engine::HttpResult::ConnectionError ||
           result == engine::HttpResult::ProtocolError;
  }
};

}  // namespace Orvia::SDK
