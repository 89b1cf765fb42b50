/*
 * Builds each control by creating objects with rects, adding components to them and wiring those
 * together by pointer. The small makers at the top, for a placed rect, a stretched rect and an
 * image, are the steps the larger controls are made of. Child parts exist before they are handed
 * to the component that drives them. The progress bar instead alters a finished slider, finding
 * its track by object name.
 */
#include "engine/ui/ui_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_art_sprites.h"

namespace engine::ui {

namespace {

int Px(float v) {
  return std::max(8, static_cast<int>(std::lround(v)));
}

}  // namespace

Canvas* CreateCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  UiRect(*go).Stretch();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  go->AddComponent<GraphicRaycaster>();
  return canvas;
}

RectTransform* CreateRect(const std::string& name, GameObject* parent, const UiBox& box) {
  GameObject* go = GameObject::Create(name, parent);
  auto& rt = UiRect(*go);
  rt.Place(box.anchor, box.position, box.size);
  return &rt;
}

RectTransform* CreateStretched(const std::string& name, GameObject* parent, Padding insets) {
  GameObject* go = GameObject::Create(name, parent);
  auto& rt = UiRect(*go);
  rt.Stretch(insets.left, insets.right, insets.top, insets.bottom);
  return &rt;
}

Image* CreateImage(const std::string& name, GameObject* parent, UiSprite sprite, const UiBox& box) {
  auto* rt = CreateRect(name, parent, box);
  auto* image = rt->GetGameObject().AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  return image;
}

Image* CreateColorImage(const std::string& name, GameObject* parent, Color color,
                        const UiBox& box) {
  auto* image = CreateImage(name, parent, {}, box);
  image->SetColor(color);
  return image;
}

Image* CreateBackdrop(const std::string& name, GameObject* parent, Color color) {
  auto* rt = CreateStretched(name, parent);
  auto* image = rt->GetGameObject().AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Label* CreateLabel(const std::string& name, GameObject* parent, std::string text, int fontSize,
                   const UiBox& box, Color color) {
  auto* rt = CreateRect(name, parent, box);
  auto* label = rt->GetGameObject().AddComponent<Label>();
  label->SetText(std::move(text));
  label->fontSize = fontSize;
  label->SetColor(color);
  return label;
}

// The image sits on the button's own object and is its target graphic, so state transitions act on
// it. The caption is a separate child, made only when there is text.
Button* CreateButton(const std::string& name, GameObject* parent, UiSprite sprite, const UiBox& box,
                     std::string caption, int captionSize) {
  auto* image = CreateImage(name, parent, std::move(sprite), box);
  GameObject& go = image->GetGameObject();
  auto* button = go.AddComponent<Button>();
  button->SetTargetGraphic(image);
  if (!caption.empty()) {
    // The art's lip sits below the face: the caption is centred on the face.
    auto* rt = CreateStretched("Label", &go, {12, 12, 8, 16});
    auto* label = rt->GetGameObject().AddComponent<Label>();
    label->SetText(std::move(caption));
    label->fontSize = captionSize;
    // The caption may shrink to half the given size to fit, so 48 can go down to 24. A caption of
    // 12 stops at the floor of 8 instead of 6.
    label->autoSize = true;
    label->maxSize = captionSize;
    label->minSize = std::max(8, captionSize / 2);
    label->outline = true;
    label->outlineWidth = 3;
    label->outlineColor = Color{0, 0, 0, 0.55f};
  }
  return button;
}

Toggle* CreateToggle(const std::string& name, GameObject* parent, UiSprite background,
                     UiSprite checkmark, const UiBox& box, bool isOn) {
  auto* image = CreateImage(name, parent, std::move(background), box);
  GameObject& go = image->GetGameObject();
  auto* toggle = go.AddComponent<Toggle>();
  toggle->SetTargetGraphic(image);
  auto* rt = CreateStretched("Checkmark", &go);
  auto* check = rt->GetGameObject().AddComponent<Image>();
  check->SetSprite(std::move(checkmark));
  check->preserveAspect = true;
  // Lets presses on the mark fall through to the background, the toggle's own image.
  check->raycastTarget = false;
  // No graphic is attached yet, so this only stores the state; attaching the check next shows or
  // hides it to match. The silent setter raises no event during building.
  toggle->SetIsOnWithoutNotify(isOn);
  toggle->SetGraphic(check);
  return toggle;
}

Slider* CreateSlider(const std::string& name, GameObject* parent, const UiBox& box, Color fillColor,
                     bool withHandle) {
  auto* root = CreateRect(name, parent, box);
  Vec2 size = box.size;
  GameObject& go = root->GetGameObject();
  auto* background = CreateStretched("Background", &go)->GetGameObject().AddComponent<Image>();
  background->SetSprite(ProgressTrackSprite(Px(size.x), Px(size.y)));
  auto* area = CreateStretched("Fill Area", &go);
  auto* fillRect = CreateStretched("Fill", &area->GetGameObject());
  auto* fill = fillRect->GetGameObject().AddComponent<Image>();
  fill->SetSprite(ProgressFillSprite(fillColor, Px(size.x), Px(size.y)));
  // Must be set for the slider to cut this picture at the value instead of squeezing it by its
  // anchors.
  fill->type = Image::Type::Filled;
  fill->raycastTarget = false;
  auto* slider = go.AddComponent<Slider>();
  slider->SetTargetGraphic(background);
  slider->SetFillRect(fillRect);
  if (withHandle) {
    // The sliding area loses half a handle at each end, so a handle centred on the value stays
    // within the bar's width at both extremes. A bar 40 high gives a handle of 56 and insets of
    // 28.
    float side = size.y * 1.4f;
    auto* handleArea = CreateStretched("Handle Slide Area", &go, {side / 2, side / 2, 0, 0});
    auto* handle =
        CreateImage("Handle", &handleArea->GetGameObject(),
                    ButtonSprite(art::ButtonColor::Yellow, Px(side), Px(side)), {{}, {side, side}});
    handle->raycastTarget = false;
    slider->SetHandleRect(&UiRect(handle->GetGameObject()));
  }
  // Puts the fill and the handle at the starting value, 0, now that both are attached.
  slider->UpdateVisuals();
  return slider;
}

Slider* CreateProgressBar(const std::string& name, GameObject* parent, const UiBox& box,
                          Color fillColor) {
  auto* slider = CreateSlider(name, parent, box, fillColor, false);
  slider->SetInteractable(false);
  // A greyed transition would dim the bar: it only shows progress.
  slider->transition.disabled = Color::White();
  // The name must match the one the slider maker gives its track. The fill already ignores the
  // pointer and there is no handle, so with the track off too no part of the bar catches a press.
  if (auto* bg = slider->GetGameObject().FindChild("Background"))
    if (auto* image = bg->GetComponent<Image>()) image->raycastTarget = false;
  return slider;
}

// The scroll rect sits on the root, the mask on the viewport and the layout on the content, whose
// height follows its children. Without a scroll bar the returned pointer to it stays null.
ScrollView CreateScrollView(const std::string& name, GameObject* parent, const UiBox& box,
                            float scrollbarWidth) {
  ScrollView view;
  auto* root = CreateRect(name, parent, box);
  GameObject& go = root->GetGameObject();
  // A clear image lets a drag anywhere on the view (between cards too) scroll it.
  go.AddComponent<Image>()->SetColor(Color::Clear());
  view.viewport = CreateStretched("Viewport", &go, {0, scrollbarWidth, 0, 0});
  view.viewport->GetGameObject().AddComponent<RectMask>();
  view.content = CreateRect("Content", &view.viewport->GetGameObject(), {{}, {0, 0}, kTop});
  // These replace the single top anchor: spread over the full width, a size of 0 means as wide as
  // the viewport. The pivot stays at the top, so the content grows downwards.
  view.content->anchorMin = {0, 1};
  view.content->anchorMax = {1, 1};
  view.layout = view.content->GetGameObject().AddComponent<LayoutGroup>();
  view.layout->fitContent = true;
  view.scroll = go.AddComponent<ScrollRect>();
  view.scroll->SetViewport(view.viewport);
  view.scroll->SetContent(view.content);
  if (scrollbarWidth > 0) {
    auto* bar = CreateRect("Scrollbar Vertical", &go, {{}, {scrollbarWidth, 0}, kRight});
    // Spread over the full height in the same way, the bar keeps its fixed width and runs along
    // the whole right edge.
    bar->anchorMin = {1, 0};
    bar->anchorMax = {1, 1};
    auto* track = bar->GetGameObject().AddComponent<Image>();
    track->SetColor(Color{0, 0, 0, 0.25f});
    auto* area = CreateStretched("Sliding Area", &bar->GetGameObject());
    auto* handleRect = CreateStretched("Handle", &area->GetGameObject());
    auto* handle = handleRect->GetGameObject().AddComponent<Image>();
    handle->SetColor(Color{1, 1, 1, 0.8f});
    view.scrollbar = bar->GetGameObject().AddComponent<Scrollbar>();
    view.scrollbar->SetTargetGraphic(handle);
    view.scrollbar->SetHandleRect(handleRect);
    view.scroll->SetVerticalScrollbar(view.scrollbar);
  }
  return view;
}

}  // namespace engine::ui
