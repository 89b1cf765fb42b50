#pragma once
// The services library's six load-time hooks, added to a runtime in one call: each runs once
// after the first scene has loaded and creates a persistent object (the analytics bootstrap,
// the services root "OrviaPlugin", the notification start-up object, the Tapjoy object, the
// ad-network provider and the Fyber object). The services' process-wide state does not wait
// for them: each part of it is made on first use (the configuration and the local store are
// read before the first scene) and belongs to the current runtime (engine::Runtime::Owned),
// so a new runtime starts the services from a clean slate.
namespace engine {
class Runtime;
}

namespace Orvia::SDK {

void AddServicesLoadHooks(engine::Runtime& runtime);

}  // namespace Orvia::SDK
