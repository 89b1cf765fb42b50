#pragma once
// How a device stand-in shows itself over the game: a full-screen view (an advertisement,
// an offer wall) or a strip (a banner). An overlay is a root canvas of its own on a kept
// object, at a sorting order above every canvas of the game, so it is drawn over the game's
// interface and the pointer reaches it first while it is shown. A full-screen overlay's
// backdrop takes every press, so nothing of the game below reacts; a strip takes only the
// presses on itself. The overlay shown last lies on top of the others.
//
// It is built from the engine's interface controls, so it exists the same way without a
// window: tests find its parts by name, click its buttons and take screenshots of it.
//
// The DeviceOverlay value owns its view: destroying or resetting the value destroys the
// objects (at the end of the frame, as every Destroy). A scene load does not touch it.
// Needs a running Runtime. Main thread only.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_builder.h"

namespace engine {

class Button;
class Label;
class Image;

class DeviceOverlay {
 public:
  // Above every canvas the game makes.
  static constexpr int kSortingOrder = 30000;

  enum class Kind { FullScreen, Strip };

  // No view.
  DeviceOverlay() = default;
  ~DeviceOverlay();
  DeviceOverlay(DeviceOverlay&& other) noexcept;
  DeviceOverlay& operator=(DeviceOverlay&& other) noexcept;
  DeviceOverlay(const DeviceOverlay&) = delete;
  DeviceOverlay& operator=(const DeviceOverlay&) = delete;

  // A view over the whole screen on an opaque `background`, hidden until Show. `name` names
  // the root object (tests find the parts as "<name>/<part>").
  static DeviceOverlay FullScreen(const std::string& name, Color background);
  // A strip of `size` canvas units at `anchor` of the screen (also its pivot), e.g.
  // ui::kBottom for a banner at the bottom edge; hidden until Show.
  static DeviceOverlay Strip(const std::string& name, Vec2 anchor, Vec2 size, Color background);

  bool Exists() const { return static_cast<bool>(root_); }
  Kind GetKind() const { return kind_; }
  bool Shown() const;
  // Shows the view on top of every other overlay.
  void Show();
  void Hide();
  // Destroys the view now (deferred to the end of the frame, as every Destroy).
  void Reset();

  // The canvas object, and the panel (the backdrop or the strip) that holds the content;
  // null once the view is gone.
  GameObject* Root() const { return root_.Get(); }
  GameObject* Panel() const { return panel_.Get(); }

  // Content on the panel, placed in canvas units within it.
  Label* AddLabel(const std::string& name, std::string text, int fontSize, const ui::UiBox& box,
                  Color color = Color::White());
  Image* AddImage(const std::string& name, Color color, const ui::UiBox& box);
  // A plain button with a caption; `onClick` runs when it is clicked.
  Button* AddButton(const std::string& name, std::string caption, const ui::UiBox& box, Color color,
                    std::function<void()> onClick);

  // Full-screen overlays that are shown now (any stand-in's).
  static int FullScreenShownCount();

 private:
  static DeviceOverlay Make(const std::string& name, Kind kind, Vec2 anchor, Vec2 size,
                            Color background);
  Kind kind_ = Kind::FullScreen;
  Ref<GameObject> root_;
  Ref<GameObject> panel_;
};

}  // namespace engine
