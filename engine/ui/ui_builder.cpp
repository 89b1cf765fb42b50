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
  auto* image = rt->gameObject().AddComponent<Image>();
  image->setSprite(std::move(sprite));
  return image;
}

Image* CreateColorImage(const std::string& name, GameObject* parent, Color color,
                        const UiBox& box) {
  auto* image = CreateImage(name, parent, {}, box);
  image->setColor(color);
  return image;
}

Image* CreateBackdrop(const std::string& name, GameObject* parent, Color color) {
  auto* rt = CreateStretched(name, parent);
  auto* image = rt->gameObject().AddComponent<Image>();
  image->setColor(color);
  return image;
}

Label* CreateLabel(const std::string& name, GameObject* parent, std::string text, int fontSize,
                   const UiBox& box, Color color) {
  auto* rt = CreateRect(name, parent, box);
  auto* label = rt->gameObject().AddComponent<Label>();
  label->setText(std::move(text));
  label->fontSize = fontSize;
  label->setColor(color);
  return label;
}

Button* CreateButton(const std::string& name, GameObject* parent, UiSprite sprite, const UiBox& box,
                     std::string caption, int captionSize) {
  auto* image = CreateImage(name, parent, std::move(sprite), box);
  GameObject& go = image->gameObject();
  auto* button = go.AddComponent<Button>();
  button->setTargetGraphic(image);
  if (!caption.empty()) {
    // The art's lip sits below the face: the caption is centred on the face.
    auto* rt = CreateStretched("Label", &go, {12, 12, 8, 16});
    auto* label = rt->gameObject().AddComponent<Label>();
    label->setText(std::move(caption));
    label->fontSize = captionSize;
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
  GameObject& go = image->gameObject();
  auto* toggle = go.AddComponent<Toggle>();
  toggle->setTargetGraphic(image);
  auto* rt = CreateStretched("Checkmark", &go);
  auto* check = rt->gameObject().AddComponent<Image>();
  check->setSprite(std::move(checkmark));
  check->preserveAspect = true;
  check->raycastTarget = false;
  toggle->SetIsOnWithoutNotify(isOn);
  toggle->setGraphic(check);
  return toggle;
}

Slider* CreateSlider(const std::string& name, GameObject* parent, const UiBox& box, Color fillColor,
                     bool withHandle) {
  auto* root = CreateRect(name, parent, box);
  Vec2 size = box.size;
  GameObject& go = root->gameObject();
  auto* background = CreateStretched("Background", &go)->gameObject().AddComponent<Image>();
  background->setSprite(ProgressTrackSprite(Px(size.x), Px(size.y)));
  auto* area = CreateStretched("Fill Area", &go);
  auto* fillRect = CreateStretched("Fill", &area->gameObject());
  auto* fill = fillRect->gameObject().AddComponent<Image>();
  fill->setSprite(ProgressFillSprite(fillColor, Px(size.x), Px(size.y)));
  fill->type = Image::Type::Filled;
  fill->raycastTarget = false;
  auto* slider = go.AddComponent<Slider>();
  slider->setTargetGraphic(background);
  slider->setFillRect(fillRect);
  if (withHandle) {
    float side = size.y * 1.4f;
    auto* handleArea = CreateStretched("Handle Slide Area", &go, {side / 2, side / 2, 0, 0});
    auto* handle =
        CreateImage("Handle", &handleArea->gameObject(),
                    ButtonSprite(art::ButtonColor::Yellow, Px(side), Px(side)), {{}, {side, side}});
    handle->raycastTarget = false;
    slider->setHandleRect(&UiRect(handle->gameObject()));
  }
  slider->UpdateVisuals();
  return slider;
}

Slider* CreateProgressBar(const std::string& name, GameObject* parent, const UiBox& box,
                          Color fillColor) {
  auto* slider = CreateSlider(name, parent, box, fillColor, false);
  slider->setInteractable(false);
  // A greyed transition would dim the bar: it only shows progress.
  slider->transition.disabled = Color::White();
  if (auto* bg = slider->gameObject().FindChild("Background"))
    if (auto* image = bg->GetComponent<Image>()) image->raycastTarget = false;
  return slider;
}

ScrollView CreateScrollView(const std::string& name, GameObject* parent, const UiBox& box,
                            float scrollbarWidth) {
  ScrollView view;
  auto* root = CreateRect(name, parent, box);
  GameObject& go = root->gameObject();
  // A clear image lets a drag anywhere on the view (between cards too) scroll it.
  go.AddComponent<Image>()->setColor(Color::Clear());
  view.viewport = CreateStretched("Viewport", &go, {0, scrollbarWidth, 0, 0});
  view.viewport->gameObject().AddComponent<RectMask>();
  view.content = CreateRect("Content", &view.viewport->gameObject(), {{}, {0, 0}, kTop});
  view.content->anchorMin = {0, 1};
  view.content->anchorMax = {1, 1};
  view.layout = view.content->gameObject().AddComponent<LayoutGroup>();
  view.layout->fitContent = true;
  view.scroll = go.AddComponent<ScrollRect>();
  view.scroll->setViewport(view.viewport);
  view.scroll->setContent(view.content);
  if (scrollbarWidth > 0) {
    auto* bar = CreateRect("Scrollbar Vertical", &go, {{}, {scrollbarWidth, 0}, kRight});
    bar->anchorMin = {1, 0};
    bar->anchorMax = {1, 1};
    auto* track = bar->gameObject().AddComponent<Image>();
    track->setColor(Color{0, 0, 0, 0.25f});
    auto* area = CreateStretched("Sliding Area", &bar->gameObject());
    auto* handleRect = CreateStretched("Handle", &area->gameObject());
    auto* handle = handleRect->gameObject().AddComponent<Image>();
    handle->setColor(Color{1, 1, 1, 0.8f});
    view.scrollbar = bar->gameObject().AddComponent<Scrollbar>();
    view.scrollbar->setTargetGraphic(handle);
    view.scrollbar->setHandleRect(handleRect);
    view.scroll->setVerticalScrollbar(view.scrollbar);
  }
  return view;
}

}  // namespace engine::ui
