/*
 * Builds the developer panel in code and registers the builder under the scene's name. The blocks
 * are laid out from the top down: AddButtons returns the y below its last row, and the next
 * heading and buttons are placed from that value, so adding a row moves the later blocks down. On
 * turns component methods into click listeners, and a small component on the panel waits for a
 * login before it starts the offer walls. OpenClassicScene is the action of the last button and
 * can also be called from outside.
 */
#include "game/devtools/developer_scene.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art_sprites.h"
#include "engine/ui/ui_builder.h"
#include "game/devtools/analytics_test.h"
#include "game/devtools/notification_test.h"
#include "game/devtools/orvia_fyber_test.h"
#include "game/devtools/orvia_tapjoy_test.h"
#include "game/devtools/test_ads_mode.h"
#include "services/ads/orvia_admob_native_ad.h"
#include "services/facade/orvia_support.h"

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Vec2;

constexpr engine::Color kBackground{0.13f, 0.14f, 0.19f, 1};
constexpr engine::Color kHeading{0.95f, 0.80f, 0.35f, 1};
constexpr Vec2 kButtonSize{330, 110};
// A step of 350 leaves a gap of 20 between buttons 330 wide; the row step of 130 leaves the same
// gap below buttons 110 high. Change the steps together with the button size.
constexpr float kColumnStep = 350;
constexpr float kRowStep = 130;
constexpr int kColumns = 3;
constexpr int kCaptionSize = 34;

// Starts the offer walls as the game does, once the login the panel's Fyber test starts has
// succeeded. Runs after the services' load-time hooks have made them.
class OfferWallsStart : public engine::Component {
 public:
  // The wait runs as a coroutine, so Start returns at once even though the login may come much
  // later or not at all.
  void Start() override { StartCoroutine(StartAfterLogin()); }

 private:
  static engine::Task<void> StartAfterLogin() {
    std::function<bool()> loggedIn = [] { return Orvia::SDK::Ads::OrviaSupport::IsLoggeds(); };
    co_await engine::WaitUntil(loggedIn);
    // A failure to start the offer walls is logged here and kept from leaving the coroutine, so
    // the rest of the panel stays usable.
    try {
      Orvia::SDK::Ads::OrviaSupport::StartOfferWalls();
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("DeveloperPanel: the offer walls did not start: ") +
                         error.what());
    }
  }
};

struct ButtonSpec {
  const char* caption;  // also the object's name, with "Button" after it
  std::function<void()> click;
};

// Pixels of a button picture `units` canvas units big: the window shows it below full size.
int Pixels(float units) {
  // A button of 330 by 110 units gets a picture of 198 by 66 pixels; the fraction is cut off.
  return static_cast<int>(units * 0.6f);
}

void AddHeading(engine::GameObject& parent, const std::string& name, const std::string& text,
                float y) {
  ui::CreateLabel(name, &parent, text, 44, {{0, y}, {1000, 70}, ui::kTop}, kHeading);
}

// Lays the buttons out in rows of three from `top` down, each on `color`; returns the y below
// the last row.
float AddButtons(engine::GameObject& parent, const std::vector<ButtonSpec>& buttons,
                 engine::art::ButtonColor color, float top) {
  // One picture, made once, serves all buttons of the block, which is why they share a size and a
  // color.
  const engine::UiSprite sprite =
      ui::ButtonSprite(color, Pixels(kButtonSize.x), Pixels(kButtonSize.y));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Columns 0, 1 and 2 give x = -350, 0 and 350. The cast comes before the subtraction because
    // the index is unsigned, and 0 - 1 would wrap to a huge number.
    const float x = (static_cast<float>(i % kColumns) - 1) * kColumnStep;
    // Integer division gives the row: with top -240, button 4 is in row 1 at y = -370.
    const float y = top - static_cast<float>(i / kColumns) * kRowStep;
    engine::Button* button =
        ui::CreateButton(std::string(buttons[i].caption) + "Button", &parent, sprite,
                         {{x, y}, kButtonSize, ui::kTop}, buttons[i].caption, kCaptionSize);
    button->onClick.AddPersistentListener(buttons[i].click);
  }
  // Rounds up so that a part-filled row counts in full: 12 buttons take 4 rows, 5 take 2, and an
  // empty list takes none.
  const std::size_t rows = (buttons.size() + kColumns - 1) / kColumns;
  return top - static_cast<float>(rows) * kRowStep;
}

// A listener that calls `method` on the component while it lives.
template <class T>
std::function<void()> On(T* component, void (T::*method)()) {
  // The listener holds a copy of this reference and not the raw pointer, so a click after the
  // component is gone does nothing.
  engine::Ref<T> ref = component;
  return [ref, method] {
    if (T* target = ref.Get()) (target->*method)();
  };
}

void BuildDeveloperScene() {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = kBackground;

  engine::GameObject& canvas = ui::CreateCanvas("DeveloperCanvas")->GetGameObject();
  engine::GameObject& panel =
      ui::CreateColorImage("DeveloperPanel", &canvas, kBackground, {{0, 0}, {1080, 1920}})
          ->GetGameObject();
  engine::UiRect(panel).Stretch();
  ui::CreateLabel("Title", &panel, "DEVELOPER PANEL", 64, {{0, -40}, {1000, 100}, ui::kTop});

  // The services' panel, one button per operation.
  auto* ads = engine::GameObject::Create("TestAdsMode", &panel)->AddComponent<TestAdsMode>();
  engine::GameObject& adsObject = ads->GetGameObject();
  AddHeading(adsObject, "AdsHeading", "Services", -150);
  // Twelve buttons make four rows, so y becomes -240 - 4 * 130 = -760. The next heading then goes
  // to -770 and its buttons start at -860.
  float y = AddButtons(adsObject,
                       {{"Login", On(ads, &TestAdsMode::Login)},
                        {"ShowVideo", On(ads, &TestAdsMode::ShowVideo)},
                        {"ShowUser", On(ads, &TestAdsMode::ShowUser)},
                        {"ReceivedReward", On(ads, &TestAdsMode::ReceivedReward)},
                        {"GetData", On(ads, &TestAdsMode::GetData)},
                        {"SetData", On(ads, &TestAdsMode::SetData)},
                        {"GetAdsId", On(ads, &TestAdsMode::GetAdsId)},
                        {"ShowToken", On(ads, &TestAdsMode::ShowToken)},
                        {"ShowBanner", On(ads, &TestAdsMode::ShowBanner)},
                        {"ShowInterstitial", On(ads, &TestAdsMode::ShowInterstitial)},
                        {"HideBanner", On(ads, &TestAdsMode::HideBanner)},
                        {"ShowNativeAd", On(ads, &TestAdsMode::ShowNativeAd)}},
                       engine::art::ButtonColor::Blue, -240);

  // The four test components, each on an object of its own name.
  engine::GameObject& tests = *engine::GameObject::Create("TestComponents", &panel);
  // Sits beside the Fyber test, and its wait ends on any successful login, including one made with
  // the panel's own buttons.
  tests.AddComponent<OfferWallsStart>();
  auto* analytics = tests.AddComponent<AnalyticsTest>();
  auto* fyber = tests.AddComponent<Orvia::SDK::Ads::OrviaFyberTest>();
  auto* tapjoy = tests.AddComponent<Orvia::SDK::Ads::Tabjoy::OrviaTapjoyTest>();
  auto* notification = tests.AddComponent<Orvia::SDK::Ads::LocalNotificationManager::Test>();
  AddHeading(tests, "TestsHeading", "Analytics, offer walls, notifications", y - 10);
  // Five buttons fill two rows, which brings y from -860 to -1120 for the scenes block.
  y = AddButtons(tests,
                 {{"SendEvent", On(analytics, &AnalyticsTest::SendEvent)},
                  {"FyberShow", On(fyber, &Orvia::SDK::Ads::OrviaFyberTest::Show)},
                  {"TapjoyLogin", On(tapjoy, &Orvia::SDK::Ads::Tabjoy::OrviaTapjoyTest::Login)},
                  {"TapjoyShowOfferWall",
                   On(tapjoy, &Orvia::SDK::Ads::Tabjoy::OrviaTapjoyTest::ShowOfferWall)},
                  {"NotificationTest",
                   On(notification, &Orvia::SDK::Ads::LocalNotificationManager::Test::test)}},
                 engine::art::ButtonColor::Green, y - 100);

  AddHeading(panel, "ScenesHeading", "Scenes", y - 10);
  AddButtons(panel, {{"ClassicScene", OpenClassicScene}}, engine::art::ButtonColor::Orange,
             y - 100);

  // The native ad view, hidden until an ad arrives.
  engine::GameObject& area =
      ui::CreateRect("NativeAdArea", &panel, {{0, 60}, {1000, 340}, ui::kBottom})->GetGameObject();
  // The template is looked up by name, so RegisterDeveloperScene must have registered it before
  // this builder runs.
  engine::GameObject* nativeAd =
      engine::Instantiate(Orvia::SDK::Ads::OrviaAdmobNativeAd::kTemplateName, &area);
  // The services' component was created before the view existed, so the link between them is made
  // here at the end.
  ads->orviaAdmobNative = nativeAd->GetComponent<Orvia::SDK::Ads::OrviaAdmobNativeAd>();
}

}  // namespace

void RegisterDeveloperScene() {
  // Registered ahead of the scene, so the template is in place whenever the builder can be called.
  Orvia::SDK::Ads::OrviaAdmobNativeAd::RegisterTemplate();
  engine::SceneManager::Register(kDeveloperSceneName, BuildDeveloperScene);
}

void OpenClassicScene() {
  // Checked first so that a missing scene leaves the panel open with an error in the log.
  if (!engine::SceneManager::IsRegistered(kClassicSceneName)) {
    engine::Log::Error(std::string("DeveloperPanel: the scene \"") + kClassicSceneName +
                       "\" is not registered; there is nothing to open");
    return;
  }
  engine::SceneManager::LoadScene(kClassicSceneName);
}

}  // namespace game
