#pragma once
// The transport to the in-process server (FakeServer): each request is answered one frame
// later, as a success carrying the server's answer text, without network, header or token.
// OrviaCore installs it at start-up when OrviaConfig's isFakeServer is set.
#include "services/net/server_transport.h"

namespace Orvia::SDK {

class InProcessTransport : public ServerTransport {
 public:
  // The one in-process transport of the process.
  static InProcessTransport& Instance();

  engine::Task<void> Run(ServerCall call, Callback onSuccess, Callback onFail) override;
  WebRequest RunBlocking(const ServerCall& call) override;
  bool UsesAccessToken() const override { return false; }
};

}  // namespace Orvia::SDK
