/*
 * Builds each overlay as a kept root canvas with one panel, hidden at first, and lets the
 * DeviceOverlay value control it through two references. Both factories go through Make, and the
 * Add methods hang content on the panel. Full-screen roots are also listed process-wide, so they
 * can be counted whoever owns them. The references may go empty when the objects are destroyed
 * elsewhere, so the methods check them before use.
 */
#include "engine/device/device_overlay.h"

#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

// Raised on every Show, so that the overlay shown last is on top.
int gShowCount = 0;

// The roots of the full-screen overlays that exist.
std::vector<Ref<GameObject>>& FullScreenRoots() {
  // Roots destroyed since the last call are pruned here, so callers can dereference every entry
  // they get.
  static std::vector<Ref<GameObject>> roots;
  std::erase_if(roots, [](const Ref<GameObject>& root) { return !root; });
  return roots;
}

}  // namespace

DeviceOverlay::~DeviceOverlay() {
  Reset();
}

// Emptying the source matters: its destructor calls Reset and would otherwise destroy the view
// that has just moved here.
DeviceOverlay::DeviceOverlay(DeviceOverlay&& other) noexcept
    : kind_(other.kind_),
      root_(std::exchange(other.root_, nullptr)),
      panel_(std::exchange(other.panel_, nullptr)) {}

DeviceOverlay& DeviceOverlay::operator=(DeviceOverlay&& other) noexcept {
  if (this != &other) {
    // The view held until now is destroyed before the new one is taken over. Without the
    // self-check, assigning an overlay to itself would destroy its own view.
    Reset();
    kind_ = other.kind_;
    root_ = std::exchange(other.root_, nullptr);
    panel_ = std::exchange(other.panel_, nullptr);
  }
  return *this;
}

DeviceOverlay DeviceOverlay::FullScreen(const std::string& name, Color background) {
  return Make(name, Kind::FullScreen, ui::kCenter, {}, background);
}

DeviceOverlay DeviceOverlay::Strip(const std::string& name, Vec2 anchor, Vec2 size,
                                   Color background) {
  return Make(name, Kind::Strip, anchor, size, background);
}

DeviceOverlay DeviceOverlay::Make(const std::string& name, Kind kind, Vec2 anchor, Vec2 size,
                                  Color background) {
  DeviceOverlay overlay;
  overlay.kind_ = kind;
  Canvas* canvas = ui::CreateCanvas(name, kSortingOrder);
  GameObject& root = canvas->GetGameObject();
  root.DontDestroyOnLoad();
  // A backdrop needs no size or anchor, which is why FullScreen passes placeholders; a strip sits
  // at its anchor with no offset.
  Image* panel = kind == Kind::FullScreen
                     ? ui::CreateBackdrop("Panel", &root, background)
                     : ui::CreateColorImage("Panel", &root, background, {{0, 0}, size, anchor});
  // Strips are left out of the list, so FullScreenShownCount does not see them.
  if (kind == Kind::FullScreen) FullScreenRoots().emplace_back(&root);
  // Hidden only after the panel is built; Show is what makes the view appear.
  root.SetActive(false);
  overlay.root_ = &root;
  overlay.panel_ = &panel->GetGameObject();
  return overlay;
}

bool DeviceOverlay::Shown() const {
  GameObject* root = root_.Get();
  return root && root->ActiveSelf();
}

void DeviceOverlay::Show() {
  GameObject* root = root_.Get();
  if (!root) return;
  if (auto* canvas = root->GetComponent<Canvas>()) {
    // Adds 0 to 9999 to the base, so the order stays between 30000 and 39999. The first Show gives
    // 30001 and the second 30002, which puts the later one on top.
    canvas->sortingOrder = kSortingOrder + (++gShowCount % 10000);
  }
  root->SetActive(true);
}

void DeviceOverlay::Hide() {
  if (GameObject* root = root_.Get()) root->SetActive(false);
}

void DeviceOverlay::Reset() {
  if (GameObject* root = root_.Get()) {
    // Destroy takes effect only at the end of the frame, so the root is deactivated first to stop
    // it showing and taking presses for the rest of this one. Repeating Reset does nothing more.
    root->SetActive(false);
    Destroy(root);
  }
  root_ = nullptr;
  panel_ = nullptr;
}

Label* DeviceOverlay::AddLabel(const std::string& name, std::string text, int fontSize,
                               const ui::UiBox& box, Color color) {
  GameObject* panel = panel_.Get();
  if (!panel) return nullptr;
  return ui::CreateLabel(name, panel, std::move(text), fontSize, box, color);
}

Image* DeviceOverlay::AddImage(const std::string& name, Color color, const ui::UiBox& box) {
  GameObject* panel = panel_.Get();
  if (!panel) return nullptr;
  Image* image = ui::CreateColorImage(name, panel, color, box);
  // Images are decoration: presses pass through them to whatever lies behind, such as a button or
  // the panel.
  image->raycastTarget = false;
  return image;
}

Button* DeviceOverlay::AddButton(const std::string& name, std::string caption, const ui::UiBox& box,
                                 Color color, std::function<void()> onClick) {
  GameObject* panel = panel_.Get();
  if (!panel) return nullptr;
  // The caption size follows the button's height, cut to a whole number: a height of 50 gives 22.
  Button* button = ui::CreateButton(name, panel, UiSprite{}, box, std::move(caption),
                                    static_cast<int>(box.size.y * 0.45f));
  if (auto* image = button->GetComponent<Image>()) image->SetColor(color);
  if (onClick) button->onClick.AddPersistentListener(std::move(onClick));
  return button;
}

int DeviceOverlay::FullScreenShownCount() {
  int count = 0;
  // Being shown is judged by the root's own active flag; a root awaiting destruction no longer
  // counts, even if it is still active.
  for (const auto& root : FullScreenRoots()) {
    if (root->ActiveSelf() && !root->IsDestroyPending()) ++count;
  }
  return count;
}

}  // namespace engine
