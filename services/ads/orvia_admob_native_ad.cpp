/*
 * Builds the native-advertisement panel as a reusable template and runs one view of it from unit
 * id to filled card. Start-up picks the id, each request creates its own loader with the id held
 * at that moment, and the loader's answer comes back through a handler that stores the ad and
 * raises a flag. The per-frame step consumes that flag to fill the view, so handlers never touch
 * the icon or the texts themselves. Pending loaders are kept in a list until they answer, with
 * success and failure both ending in the same removal.
 */
#include "services/ads/orvia_admob_native_ad.h"

#include <algorithm>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/device/ad_network_native.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "services/account/orvia_login_support.h"
#include "services/ads/orvia_ad_mod_ad.h"
#include "services/ads/orvia_ads_base.h"

namespace Orvia::SDK::Ads {

namespace ui = engine::ui;

namespace {

// The ad provider's default native unit id (a test unit), from its settings asset.
std::string DefaultNativeId() {
  // A settings asset that cannot be loaded or read is logged and gives an empty id, so the caller
  // still goes on to start its waiting task.
  try {
    const auto json = engine::Resources::LoadJson(OrviaAdsBase::kSettingsAsset);
    return engine::AssetReader(json, std::string(OrviaAdsBase::kSettingsAsset) + ".json")
        .String("nativeId");
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Native ad settings: ") + error.what());
    return {};
  }
}

}  // namespace

// Registers the template once; a repeated call returns early and leaves the first builder in
// place. The component sits on the root and only the child card is hidden or shown, so the object
// that carries the view stays active.
void OrviaAdmobNativeAd::RegisterTemplate() {
  if (engine::Resources::HasTemplate(kTemplateName)) return;
  engine::Resources::RegisterTemplate(kTemplateName, [](engine::GameObject& root) {
    engine::UiRect(root).Stretch(0, 0, 0, 0);
    auto* view = root.AddComponent<OrviaAdmobNativeAd>();
    engine::Image* panel =
        ui::CreateColorImage("AdNativePanel", &root, engine::Color{0.97f, 0.96f, 0.92f, 1},
                             {{0, 0}, {900, 300}, ui::kCenter});
    engine::GameObject& card = panel->GetGameObject();
    view->adNativePanel = &card;
    view->adIcon = ui::CreateImage("AdIcon", &card, {}, {{30, 0}, {200, 200}, ui::kLeft});
    view->adChoices =
        ui::CreateImage("AdChoices", &card, {}, {{-12, -12}, {48, 48}, ui::kTopRight});
    view->adHeadline =
        ui::CreateLabel("AdHeadline", &card, "", 52, {{260, -40}, {560, 70}, ui::kTopLeft},
                        engine::Color{0.12f, 0.12f, 0.16f, 1});
    view->adAdvertiser =
        ui::CreateLabel("AdAdvertiser", &card, "", 36, {{260, -120}, {560, 50}, ui::kTopLeft},
                        engine::Color{0.4f, 0.4f, 0.45f, 1});
    engine::Image* button =
        ui::CreateColorImage("AdCallToActionButton", &card, engine::Color{0.2f, 0.62f, 0.28f, 1},
                             {{-40, 40}, {300, 90}, ui::kBottomRight});
    view->adCallToAction = ui::CreateLabel("AdCallToAction", &button->GetGameObject(), "", 44,
                                           {{0, 0}, {300, 90}, ui::kCenter});
  });
}

void OrviaAdmobNativeAd::Awake() {
  // Set before the waiting task starts, so a request made before sign-in already has the default
  // id to use.
  nativeId = DefaultNativeId();
  Own(StartUp()).Forget();
}

engine::Task<void> OrviaAdmobNativeAd::StartUp() {
  if (engine::GameObject* panel = adNativePanel.Get()) panel->SetActive(false);
  co_await engine::WaitUntil([] { return OrviaAdModAd::IsInstall(); });
  co_await engine::WaitUntil([] { return OrviaLoginSupport::User() != nullptr; });
  // The user is fetched again after the wait rather than carried across it. Without an "adMob"
  // record the default id stays, and this task does not look again later.
  if (OrviaUser* user = OrviaLoginSupport::User(); user && user->adMob) {
    nativeId = user->adMob->nativeId;
  }
}

void OrviaAdmobNativeAd::RequestNativeAd() {
  auto loader = std::make_shared<engine::AdLoader>(nativeId);
  // The address serves only to identify the loader in the list and is not dereferenced. The
  // handlers capture it instead of the shared pointer, since a loader owning handlers that own the
  // loader would never be freed.
  const engine::AdLoader* key = loader.get();
  // The handlers go through this reference, so an answer that arrives after the view is destroyed
  // is dropped.
  engine::Ref<OrviaAdmobNativeAd> self(this);
  loader->OnNativeAdLoaded.Add([self, key](std::shared_ptr<engine::NativeAd> ad) {
    if (OrviaAdmobNativeAd* view = self.Get()) view->HandleLoaded(key, std::move(ad));
  });
  loader->OnAdFailedToLoad.Add([self, key](engine::AdError error) {
    if (OrviaAdmobNativeAd* view = self.Get()) view->HandleFailed(key, error);
  });
  // Stored before the load begins: the list keeps the loader alive once this method returns, and
  // an answer raised during LoadAd itself still finds its entry to remove.
  loaders_.push_back(loader);
  loader->LoadAd(engine::AdRequest{});
}

void OrviaAdmobNativeAd::HandleLoaded(const engine::AdLoader* loader,
                                      std::shared_ptr<engine::NativeAd> ad) {
  engine::Log::Info("Native ad loaded");
  nativeAd = std::move(ad);
  nativeAdLoaded = true;
  if (engine::GameObject* panel = adNativePanel.Get()) panel->SetActive(true);
  Forget(loader);
}

// A failure leaves the stored ad, the flag and the panel as they were, so an ad already displayed
// stays up.
void OrviaAdmobNativeAd::HandleFailed(const engine::AdLoader* loader,
                                      const engine::AdError& error) {
  engine::Log::Info("Native ad failed to load" + error.ToString());
  Forget(loader);
}

// The SDK holds the loader while it raises the event, so dropping it here is safe.
void OrviaAdmobNativeAd::Forget(const engine::AdLoader* loader) {
  // With loaders A and B pending, B's answer removes B alone and A can still deliver its ad later.
  std::erase_if(loaders_, [loader](const auto& l) { return l.get() == loader; });
}

void OrviaAdmobNativeAd::Update() {
  if (!nativeAdLoaded || !nativeAd) return;
  // Cleared before filling, so each raised flag leads to one fill and later frames return at the
  // check above.
  nativeAdLoaded = false;
  engine::Image* icon = adIcon.Get();
  engine::Image* choices = adChoices.Get();
  engine::Label* headline = adHeadline.Get();
  engine::Label* callToAction = adCallToAction.Get();
  engine::Label* advertiser = adAdvertiser.Get();
  if (icon) icon->SetSprite(nativeAd->GetIconTexture());
  if (choices) choices->SetSprite(nativeAd->GetAdChoicesLogoTexture());
  if (headline) headline->SetText(nativeAd->GetHeadlineText());
  if (advertiser) advertiser->SetText(nativeAd->GetAdvertiserText());
  if (callToAction) callToAction->SetText(nativeAd->GetCallToActionText());
  // Parts are optional: one that is unset or destroyed is skipped when filling and registered as
  // null.
  nativeAd->RegisterIconImageGameObject(icon ? &icon->GetGameObject() : nullptr);
  nativeAd->RegisterAdChoicesLogoGameObject(choices ? &choices->GetGameObject() : nullptr);
  nativeAd->RegisterHeadlineTextGameObject(headline ? &headline->GetGameObject() : nullptr);
  // The object registered here is the label, which the template places inside the button, not the
  // button itself.
  nativeAd->RegisterCallToActionGameObject(callToAction ? &callToAction->GetGameObject() : nullptr);
  nativeAd->RegisterAdvertiserTextGameObject(advertiser ? &advertiser->GetGameObject() : nullptr);
}

}  // namespace Orvia::SDK::Ads
