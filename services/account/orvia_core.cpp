#include "services/account/orvia_core.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "services/account/advertise_id_manager.h"
#include "services/account/in_process_transport.h"
#include "services/account/orvia_debug_console.h"
#include "services/account/orvia_login_support.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"

namespace Orvia::SDK {

void OrviaCore::RegisterTemplates() {
  if (engine::Resources::HasTemplate(kTemplateName)) return;
  engine::Resources::RegisterTemplate(kTemplateName, [](engine::GameObject& root) {
    root.AddComponent<OrviaCore>();
    root.AddComponent<OrviaHttpSupport>();
    root.AddComponent<AdvertiseIdManager>();
  });
}

void OrviaCore::AddLoadHook(engine::Runtime& runtime) {
  runtime.AddAfterFirstSceneLoadHook(&OrviaCore::InitializeOnLoad);
}

void OrviaCore::InitializeOnLoad() {
  RegisterTemplates();
  engine::GameObject* root = engine::Instantiate(kTemplateName);
  root->DontDestroyOnLoad();
  if (OrviaConfig::Instance().isDebugMode) OrviaDebugConsole::CreateOnce();
}

void OrviaCore::ChooseTransport() {
  bool inProcess = false;
  try {
    inProcess = OrviaConfig::Instance().isFakeServer;
  } catch (const std::exception&) {
    // Left to the network, whose every request then reports the unreadable configuration.
  }
  OrviaHttpSupport::SetTransport(inProcess ? &InProcessTransport::Instance() : nullptr);
  OrviaHttpSupport::SetTokenSource(&OrviaLoginSupport::TokenSource());
}

void OrviaCore::Awake() {
  Instance = this;
  ChooseTransport();
  GetGameObject().DontDestroyOnLoad();
}

void OrviaCore::OnApplicationFocus(bool hasFocus) {
  OrviaUser* user = OrviaLoginSupport::User();
  if (!user) return;
  if (hasFocus) {
    StartCoroutine(RefreshMoney());
  } else {
    user->SavePendingNow();
  }
}

void OrviaCore::OnApplicationPause(bool paused) {
  if (OrviaUser* user = OrviaLoginSupport::User(); user && paused) user->SavePendingNow();
}

void OrviaCore::OnApplicationQuit() {
  if (OrviaUser* user = OrviaLoginSupport::User()) user->SavePendingBeforeQuit();
}

engine::Task<void> OrviaCore::RefreshMoney() {
  try {
    OrviaUser* user = OrviaLoginSupport::User();
    if (user) co_await user->Own(user->GetMoneyAsync());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Money refresh failed: ") + error.what());
  }
}

}  // namespace Orvia::SDK
