#pragma once
// Helpers that build the common controls as small object trees, named as a designer would
// name them, for the game's panel templates and for tests.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// Where a control goes, in canvas units: `anchor` is both its anchor point in the parent and
// its pivot, and `position` the pivot's offset from that point.
struct UiBox {
  Vec2 position;
  Vec2 size{100, 100};
  Vec2 anchor = kCenter;
};

// A canvas (with a GraphicRaycaster) filling the screen.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
// An empty rect.
RectTransform* CreateRect(const std::string& name, GameObject* parent, const UiBox& box);
// An empty rect stretched over its parent, less the insets.
RectTransform* CreateStretched(const std::string& name, GameObject* parent, Padding insets = {});
Image* CreateImage(const std::string& name, GameObject* parent, UiSprite sprite, const UiBox& box);
Image* CreateColorImage(const std::string& name, GameObject* parent, Color color, const UiBox& box);
// A colour over the whole parent that catches the pointer (a dim behind a popup).
Image* CreateBackdrop(const std::string& name, GameObject* parent, Color color);
Label* CreateLabel(const std::string& name, GameObject* parent, std::string text, int fontSize,
                   const UiBox& box, Color color = Color::White());
// A button showing `sprite` (a rect of white tinted by the image colour when empty), with a
// caption in a stretched child "Label" when one is given.
Button* CreateButton(const std::string& name, GameObject* parent, UiSprite sprite, const UiBox& box,
                     std::string caption = {}, int captionSize = 48);
// A toggle: its image shows `background`, a child "Checkmark" shows `checkmark` while on.
Toggle* CreateToggle(const std::string& name, GameObject* parent, UiSprite background,
                     UiSprite checkmark, const UiBox& box, bool isOn = false);
// A slider: "Background" (the track), "Fill Area"/"Fill" (a filled image) and, when wanted,
// "Handle Slide Area"/"Handle".
Slider* CreateSlider(const std::string& name, GameObject* parent, const UiBox& box,
                     Color fillColor = Color{0.35f, 0.8f, 0.3f, 1}, bool withHandle = true);
// A progress bar: a slider without a handle that the pointer does not move.
Slider* CreateProgressBar(const std::string& name, GameObject* parent, const UiBox& box,
                          Color fillColor = Color{0.35f, 0.8f, 0.3f, 1});

struct ScrollView {
  ScrollRect* scroll = nullptr;
  RectTransform* viewport = nullptr;  // "Viewport", with a RectMask
  RectTransform* content = nullptr;   // "Content", top-anchored, sized by its layout
  LayoutGroup* layout = nullptr;      // on the content: a column that fits its children
  Scrollbar* scrollbar = nullptr;     // "Scrollbar Vertical", on the right edge
};
// A vertical scroll view with a scroll bar `scrollbarWidth` wide (none when 0).
ScrollView CreateScrollView(const std::string& name, GameObject* parent, const UiBox& box,
                            float scrollbarWidth = 24);

}  // namespace engine::ui
