#include "services/account/in_process_transport.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "services/account/fake_server.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"

namespace Orvia::SDK {

InProcessTransport& InProcessTransport::Instance() {
  static InProcessTransport transport;
  return transport;
}

engine::Task<void> InProcessTransport::Run(ServerCall call, Callback onSuccess, Callback onFail) {
  bool answered = false;
  try {
    co_await engine::NextFrame();
    // The in-process server never throws: an error inside it is code 4 with its text.
    WebRequest web = FakeServer::Instance().Answer(call.path, call.method, call.body);
    // Unlike the network's, this debug log comes before the answer is handed over.
    if (OrviaConfig::Instance().isDebugMode) OrviaHttpSupport::LogAnswer(web.text);
    answered = true;
    if (onSuccess) onSuccess(std::move(web));
  } catch (const std::exception& error) {
    // An error raised by a callback belongs to its caller.
    if (answered) throw;
    // The configuration could not be read.
    WebRequest web;
    web.result = engine::HttpResult::ConnectionError;
    web.error = error.what();
    OrviaHttpSupport::LogFailure(web.error, "");
    if (onFail) onFail(std::move(web));
  }
}

WebRequest InProcessTransport::RunBlocking(const ServerCall& call) {
  return FakeServer::Instance().Answer(call.path, call.method, call.body);
}

}  // namespace Orvia::SDK
