#pragma once
// The services library's six load-time hooks, added to a runtime in one call: each runs once
// after the first scene has loaded and creates a persistent object (the analytics bootstrap,
// the services root "OrviaPlugin", the notification start-up object, the Tapjoy object, the
// ad-network provider and the Fyber object).
namespace engine {
class Runtime;
}

namespace Orvia::SDK {

void AddServicesLoadHooks(engine::Runtime& runtime);

}  // namespace Orvia::SDK
