#pragma once
// The component of the services root object. A load-time hook instantiates the root from
// the template "OrviaPlugin" (OrviaCore, OrviaHttpSupport and AdvertiseIdManager) and keeps
// it across scene loads, with the debug console in debug mode. Its creation is the services'
// start-up: it chooses the transport of the HTTP layer and installs the login as the layer's
// token source. OrviaCore refreshes the player's
// money when the app regains focus, and sends a pending account change at once when the app loses
// focus, pauses or quits.
#include "engine/async/task.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace Orvia::SDK {

class OrviaCore : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "OrviaPlugin";

  static inline engine::Ref<OrviaCore> Instance;

  // Registers the template "OrviaPlugin" (once per process).
  static void RegisterTemplates();
  // Registers InitializeOnLoad to run after the first scene of `runtime` has loaded.
  static void AddLoadHook(engine::Runtime& runtime);
  // The load-time hook: creates the services root object.
  static void InitializeOnLoad();

  // Installs the transport OrviaConfig's isFakeServer names (the in-process server when set,
  // else the network) and the login as the token source. Run once at start-up, by Awake.
  static void ChooseTransport();

  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Task<void> RefreshMoney();
};

}  // namespace Orvia::SDK
