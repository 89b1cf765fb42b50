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
  // The answer's HTTP status; 0 when none arrived and for the in-process server.
  long status = 0;
  // The request failed before any byte of it reached the server (see
  // engine::HttpRequest::NothingSent).
  bool nothingSent = false;

  bool Failed() const {
    return result == engine::HttpResult::ConnectionError ||
           result == engine::HttpResult::ProtocolError;
  }
  // Nothing of the request was applied: it never reached the server, or the server refused
  // it before handling it (its sign-in check answered 401).
  bool NotHandled() const { return nothingSent || status == 401; }
};

}  // namespace Orvia::SDK
