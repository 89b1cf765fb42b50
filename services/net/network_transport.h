#pragma once
// The transport over the network: one JSON request to the server's base address with the
// bearer token; a 401 answer (except to the login) logs in again through the installed token
// source and re-sends, at most OrviaHttpSupport::kMaxResendsAfter401 times.
#include "services/net/server_transport.h"

namespace Orvia::SDK {

class NetworkTransport : public ServerTransport {
 public:
  // The one network transport of the process.
  static NetworkTransport& Instance();

  engine::Task<void> Run(ServerCall call, Callback onSuccess, Callback onFail) override;
  WebRequest RunBlocking(const ServerCall& call) override;
  bool UsesAccessToken() const override { return true; }
};

}  // namespace Orvia::SDK
