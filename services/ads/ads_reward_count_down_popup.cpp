/*
 * Builds the countdown popup's template in code and runs its life: creation on demand, showing,
 * drawing the count and closing. Open picks a template, instantiates it and records the instance
 * in the runtime's state, while Awake wires the buttons to Close and GetButtonClicked. The
 * seconds, the instance and the events live in that state rather than in the component, so they
 * outlast a destroyed popup. Update draws the count and LateUpdate acts on it, both idle while the
 * popup is closed. Neither opening nor closing resets the seconds, so a fresh value has to be
 * written before a popup is opened again.
 */
#include "services/ads/ads_reward_count_down_popup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace Orvia::SDK::Ads {

namespace {

// In front of the game's menus, behind the device overlays (advertisements).
constexpr int kSortingOrder = 900;

struct TemplateEntry {
  std::string name;
  int priority;
};

// The popup's state, kept by the current runtime.
struct PopupState {
  engine::Ref<AdsRewardCountDownPopup> _instance;
  // Not proof on its own that a popup is visible: one destroyed without Close leaves the flag set,
  // which is why IsShowing also looks at the instance.
  bool isShowing = false;
  float CountDownTime = 6;
  std::vector<TemplateEntry> templates;
  engine::Event<> onGetReward;
  engine::Event<> onClose;
  engine::Event<> onOpen;
};

PopupState& State() {
  return engine::Runtime::Owned<PopupState>();
}

std::vector<TemplateEntry>& Templates() {
  return State().templates;
}

namespace ui = engine::ui;

void BuildTemplate(engine::GameObject& root) {
  engine::UiRect(root).Stretch();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  root.AddComponent<engine::GraphicRaycaster>();
  auto* popup = root.AddComponent<AdsRewardCountDownPopup>();
  root.AddComponent<engine::Animator>();

  ui::CreateBackdrop("Dim", &root, engine::Color{0.05f, 0.03f, 0.08f, 0.62f});
  // The name "Box" is shared with Show, which finds this child by it to play the pop-in; under
  // another name the popup still opens, but without that animation.
  auto* box = ui::CreateColorImage("Box", &root, engine::Color{0.99f, 0.95f, 0.86f, 1},
                                   {{0, 0}, {860, 820}, ui::kCenter});
  engine::GameObject& panel = box->GetGameObject();
  const engine::Color ink{0.27f, 0.17f, 0.09f, 1};
  ui::CreateLabel("Title", &panel, "Free gems!", 76, {{0, -70}, {760, 110}, ui::kTop}, ink);
  ui::CreateLabel("Message", &panel, "Watch an advertisement for a reward. It starts in", 42,
                  {{0, -190}, {760, 120}, ui::kTop}, ink);
  auto* count =
      ui::CreateLabel("CountDownText", &panel, "6", 150, {{0, 40}, {300, 180}, ui::kCenter},
                      engine::Color{0.98f, 0.55f, 0.16f, 1});
  auto* get = ui::CreateButton("GetButton", &panel, engine::UiSprite{},
                               {{0, 130}, {560, 140}, ui::kBottom}, "Watch now", 56);
  get->GetComponent<engine::Image>()->SetColor(engine::Color{0.35f, 0.78f, 0.30f, 1});
  auto* cancel = ui::CreateButton("CancelButton", &panel, engine::UiSprite{},
                                  {{0, 20}, {400, 90}, ui::kBottom}, "No thanks", 40);
  cancel->GetComponent<engine::Image>()->SetColor(engine::Color{0.6f, 0.55f, 0.5f, 1});
  auto* close = ui::CreateButton("CloseButton", &panel, engine::UiSprite{},
                                 {{-20, -20}, {96, 96}, ui::kTopRight}, "X", 48);
  close->GetComponent<engine::Image>()->SetColor(engine::Color{0.90f, 0.27f, 0.24f, 1});

  // These references are how the component reaches its parts. A custom template may leave some
  // unset: the code checks each before use, so a missing button simply gets no listener.
  popup->_closeButton = close;
  popup->_cancelButton = cancel;
  popup->_getButton = get;
  popup->_countDownText = count;
  popup->_animator = root.GetComponent<engine::Animator>();
  // The open animation pops the box in; closing hides the popup at once.
  engine::AnimatorState open;
  open.loop = false;
  popup->_animator->AddState("Close", engine::AnimatorState{});
  popup->_animator->AddState("Open", open);
}

}  // namespace

float AdsRewardCountDownPopup::CountDownTime() {
  return State().CountDownTime;
}

void AdsRewardCountDownPopup::SetCountDownTime(float seconds) {
  State().CountDownTime = seconds;
}

AdsRewardCountDownPopup* AdsRewardCountDownPopup::instance() {
  return State()._instance.Get();
}

engine::Event<>& AdsRewardCountDownPopup::OnGetReward() {
  return State().onGetReward;
}

engine::Event<>& AdsRewardCountDownPopup::OnClose() {
  return State().onClose;
}

engine::Event<>& AdsRewardCountDownPopup::OnOpen() {
  return State().onOpen;
}

void AdsRewardCountDownPopup::RegisterTemplate() {
  if (!engine::Resources::HasTemplate(kResourcePath)) {
    engine::Resources::RegisterTemplate(kResourcePath, BuildTemplate);
  }
  // Runs even when the template was already registered, because the list belongs to the current
  // runtime and a new runtime starts with an empty one.
  AddTemplate(kResourcePath, kDefaultPriority);
}

// A name already listed is ignored and keeps its first priority: adding "A" with 5 and then "A"
// with 1 leaves "A" at 5.
void AdsRewardCountDownPopup::AddTemplate(const std::string& templateName, int priority) {
  auto& templates = Templates();
  const bool known = std::any_of(templates.begin(), templates.end(),
                                 [&](const TemplateEntry& e) { return e.name == templateName; });
  if (!known) templates.push_back({templateName, priority});
}

bool AdsRewardCountDownPopup::IsShowing() {
  const PopupState& state = State();
  const AdsRewardCountDownPopup* popup = state._instance.Get();
  return state.isShowing && popup && !popup->IsDestroyPending() && popup->_isOpen;
}

void AdsRewardCountDownPopup::Open() {
  if (IsShowing()) return;
  AdsRewardCountDownPopup* popup = State()._instance.Get();
  if (!popup || popup->IsDestroyPending()) {
    State().isShowing = false;
    // A copy is sorted, so the stored list keeps its registration order; the stable sort then lets
    // that order settle ties. With priorities 999, 10 and 10, the first registered 10 is tried
    // first and the 999 last.
    auto templates = Templates();
    std::stable_sort(
        templates.begin(), templates.end(),
        [](const TemplateEntry& a, const TemplateEntry& b) { return a.priority < b.priority; });
    popup = nullptr;
    for (const auto& entry : templates) {
      // A listed name with no registered template is passed over, so the next priority gets its
      // chance; if none yields a popup, Open returns without showing anything or raising an event.
      if (!engine::Resources::HasTemplate(entry.name)) continue;
      engine::GameObject* object = engine::Instantiate(entry.name);
      popup = object->GetComponent<AdsRewardCountDownPopup>();
      if (popup) break;
      engine::Destroy(object);  // a template without the popup does not count
    }
    if (!popup) return;
    State()._instance = popup;
  }
  popup->Show();
}

void AdsRewardCountDownPopup::Awake() {
  // The recorded instance wins. A second copy destroys its own object and returns before it resets
  // the showing flag or adds listeners; the comparison with this lets an instance that is already
  // recorded pass.
  if (AdsRewardCountDownPopup* older = State()._instance.Get(); older && older != this) {
    duplicate_ = true;
    engine::Destroy(&GetGameObject());
    return;
  }
  State().isShowing = false;
  GetGameObject().DontDestroyOnLoad();
  // The listeners hold a Ref instead of this and look the popup up on each click, so a click after
  // its destruction does nothing.
  engine::Ref<AdsRewardCountDownPopup> self(this);
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.AddPersistentListener([self] {
      if (auto* popup = self.Get()) popup->Close();
    });
  }
  if (engine::Button* cancel = _cancelButton.Get()) {
    cancel->onClick.AddPersistentListener([self] {
      if (auto* popup = self.Get()) popup->Close();
    });
  }
  if (engine::Button* get = _getButton.Get()) {
    get->onClick.AddPersistentListener([self] {
      if (auto* popup = self.Get()) popup->GetButtonClicked();
    });
  }
}

// Looked up on first use and kept, since the built-in template adds the raycaster but does not set
// the reference.
engine::GraphicRaycaster* AdsRewardCountDownPopup::Raycaster() {
  if (!_raycaster) _raycaster = GetComponent<engine::GraphicRaycaster>();
  return _raycaster.Get();
}

// Both flags are set before OnOpen is raised, so a listener that calls Open again returns at once
// instead of showing the popup twice.
void AdsRewardCountDownPopup::Show() {
  _isOpen = true;
  State().isShowing = true;
  if (auto* raycaster = Raycaster()) raycaster->SetEnabled(true);
  GetGameObject().SetActive(true);
  if (auto* animator = _animator.Get()) animator->Play("Open");
  if (engine::GameObject* box = GetGameObject().FindChild("Box")) {
    box->GetTransform().localScale = {0.85f, 0.85f};
    engine::Tweens::ScaleTo(box, {1, 1}, 0.18f).SetUpdate(true);
  }
  OnOpen().Invoke();
}

// The flags are cleared and the object hidden before OnClose is raised, so listeners already see
// IsShowing as false.
void AdsRewardCountDownPopup::Close() {
  _isOpen = false;
  State().isShowing = false;
  if (auto* raycaster = Raycaster()) raycaster->SetEnabled(false);
  if (auto* animator = _animator.Get()) animator->Play("Close");
  GetGameObject().SetActive(false);
  OnClose().Invoke();
}

// Close has cleared _isOpen by the time the reward is raised, so LateUpdate cannot raise it a
// second time for the same opening.
void AdsRewardCountDownPopup::GetButtonClicked() {
  Close();
  OnGetReward().Invoke();
}

void AdsRewardCountDownPopup::Update() {
  if (!_isOpen) return;
  float& countDown = State().CountDownTime;
  if (countDown < 0) countDown = 0;
  // Whole seconds, halves away from zero.
  if (engine::Label* label = _countDownText.Get()) {
    // 2.5 is shown as 3 and 0.4 as 0, so the label already reads 0 during the last half second,
    // before LateUpdate acts.
    label->SetText(std::to_string(static_cast<long long>(std::round(countDown))));
  }
}

void AdsRewardCountDownPopup::LateUpdate() {
  if (!_isOpen) return;
  // Tests the exact seconds, not the rounded label. Close clears _isOpen, so the reward is raised
  // once per opening although the stored count stays at 0.
  if (State().CountDownTime <= 0) {
    OnGetReward().Invoke();
    Close();
  }
}

}  // namespace Orvia::SDK::Ads
