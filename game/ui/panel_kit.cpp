/*
 * Creates the objects, pictures and labels that panel templates are made of. The small helpers
 * build on each other: Centered and Stretched place an object, AddImage and AddLabel put one
 * component on it, and AddButton, AddBadge and BuildPopup combine these into finished parts. Sizes
 * come in as canvas units and pass through ArtPixels before a picture is drawn, while the rects
 * keep the units. The returned pointers let the builder go on adjusting a part or store it in its
 * panel.
 */
#include "game/ui/panel_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/art_tools.h"
#include "engine/render/pixel_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art_sprites.h"
#include "game/shell/sound_button.h"

namespace game::panel_kit {

using engine::GameObject;
using engine::Vec2;

// Rounds to the nearest pixel and never goes below 8: 360 units give 216 pixels, while 10 units
// would give 6 and are raised to 8.
int ArtPixels(float units) {
  return std::max(8, static_cast<int>(std::lround(units * kArtScale)));
}

void RegisterPanel(const std::string& panelId, std::function<void(GameObject&)> build) {
  engine::Resources::RegisterTemplate(
      panelId, [panelId, build = std::move(build)](GameObject& root) {
        engine::UiRect(root).Stretch();
        build(root);
        // Runs after the builder and fills in the id only where it is still empty, so an id the
        // panel has set for itself is kept. A root without a BasePanel is left for the caller to
        // deal with.
        if (auto* panel = root.GetComponent<BasePanel>(); panel && panel->PanelId().empty())
          panel->SetPanelId(panelId);
      });
}

GameObject* Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 Vec2 size) {
  GameObject* object = GameObject::Create(name, &parent);
  engine::UiRect(*object).Place(anchor, position, size);
  return object;
}

GameObject* Centered(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  return Node(parent, name, {0.5f, 0.5f}, position, size);
}

GameObject* Stretched(GameObject& parent, const std::string& name, float inset) {
  GameObject* object = GameObject::Create(name, &parent);
  engine::UiRect(*object).Stretch(inset, inset, inset, inset);
  return object;
}

engine::Image* AddImage(GameObject& object, engine::UiSprite sprite, engine::Color color) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  return image;
}

engine::Label* AddLabel(GameObject& object, const std::string& text, int fontSize,
                        engine::Color color, bool outline) {
  auto* label = object.AddComponent<engine::Label>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->SetColor(color);
  // Labels let touches through, so a caption does not block the button it lies on.
  label->raycastTarget = false;
  label->outline = outline;
  label->outlineColor = kOutline;
  // A twelfth of the font size, but at least 3: size 54 gives 4.5, and size 24 would give 2 and
  // gets 3.
  label->outlineWidth = std::max(3.0f, fontSize / 12.0f);
  return label;
}

engine::Label* AddText(GameObject& parent, const std::string& name, const std::string& text,
                       int fontSize, Vec2 position, Vec2 size, engine::Color color, bool outline) {
  return AddLabel(*Centered(parent, name, position, size), text, fontSize, color, outline);
}

engine::Button* AddButton(GameObject& parent, const std::string& name,
                          engine::art::ButtonColor color, const std::string& caption, Vec2 position,
                          Vec2 size) {
  GameObject* object = Centered(parent, name, position, size);
  AddImage(*object, ButtonSprite(color, size));
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<SoundButton>();
  // The caption sits a little above the centre, on the face above the button's lip.
  GameObject* text = Stretched(*object, "Caption");
  // Raises the lower edge by 8% of the height and leaves the upper edge alone. On a button 150
  // high that is 12 units, which moves the caption's centre up by 6.
  engine::UiRect(*text).SetOffsetMin({12, size.y * 0.08f});
  engine::Label* label =
      AddLabel(*text, caption, static_cast<int>(size.y * 0.40f), engine::Color::White(), true);
  label->wrap = false;
  label->autoSize = true;
  // Caps auto-sizing at the starting size, so a long caption shrinks but a short one does not
  // grow. A button 150 high starts at 60 and may go down to 20.
  label->maxSize = label->fontSize;
  label->minSize = 20;
  return button;
}

engine::Image* AddBadge(GameObject& parent, const std::string& name, engine::art::ButtonColor color,
                        engine::art::Icon icon, Vec2 position, float size) {
  GameObject* object = Centered(parent, name, position, {size, size});
  engine::Image* badge = AddImage(*object, ButtonSprite(color, {size, size}));
  // For a badge of 150 the glyph is 84 square and sits 6 above the centre.
  GameObject* glyph = Centered(*object, "Icon", {0, size * 0.04f}, {size * 0.56f, size * 0.56f});
  AddImage(*glyph, engine::ui::IconSprite(icon, ArtPixels(size * 0.56f)))->raycastTarget = false;
  return badge;
}

engine::UiSprite PanelSprite(engine::art::PanelStyle style, Vec2 size) {
  return engine::ui::PanelSprite(style, ArtPixels(size.x), ArtPixels(size.y));
}
engine::UiSprite ButtonSprite(engine::art::ButtonColor color, Vec2 size) {
  return engine::ui::ButtonSprite(color, ArtPixels(size.x), ArtPixels(size.y));
}
engine::UiSprite CoinSprite(float side) {
  return engine::ui::CoinSprite(ArtPixels(side));
}
engine::UiSprite GemSprite(float side) {
  return engine::ui::GemSprite(ArtPixels(side));
}

engine::UiSprite RaysSprite(float side, engine::Color color) {
  const int size = ArtPixels(side);
  const engine::Rgba8 key = engine::Rgba8::From(color);
  // The name is made of the pixel size and the colour's red, green and blue. Any new input that
  // changes the picture has to become part of it, or different pictures would share one name.
  return engine::UiSprite::Art(
      "panels/rays/" + std::to_string(size) + "/" + std::to_string(key.r) + "." +
          std::to_string(key.g) + "." + std::to_string(key.b),
      [size, color] {
        using engine::Paint;
        using engine::art::WithAlpha;
        engine::PixelImage image(size, size);
        const float r = size / 2.0f;
        const Vec2 c{r, r};
        const Paint fading = Paint::Radial(c, r, WithAlpha(color, 0.8f), WithAlpha(color, 0));
        constexpr int kRays = 14;
        constexpr float kStep = 2 * std::numbers::pi_v<float> / kRays;
        for (int i = 0; i < kRays; ++i) {
          // One step is a 14th of a turn, about 25.7 degrees. The ray fills 45% of it, about 11.6
          // degrees, and the rest stays empty as the gap to the next ray.
          const float a0 = i * kStep, a1 = a0 + kStep * 0.45f;
          const std::vector<Vec2> ray = {c,
                                         {c.x + r * std::cos(a0), c.y + r * std::sin(a0)},
                                         {c.x + r * std::cos(a1), c.y + r * std::sin(a1)}};
          image.FillPolygon(ray, fading);
        }
        // Painted after the rays so that the glow covers the centre, where their tips meet. For a
        // picture of 300 pixels r is 150 and the glow reaches 82.5 pixels out.
        image.FillCircle(c, r * 0.55f,
                         Paint::Radial(c, r * 0.55f, WithAlpha(engine::Color::White(), 0.9f),
                                       WithAlpha(color, 0)));
        return image;
      },
      {static_cast<float>(size), static_cast<float>(size)});
}

Popup BuildPopup(GameObject& root, BasePanel& panel, const std::string& title, engine::Color ribbon,
                 Vec2 boxSize) {
  Popup popup;
  popup.group = root.AddComponent<engine::CanvasGroup>();
  // Starts invisible, so the popup does not flash at full strength before its first fade-in.
  popup.group->SetAlpha(0);
  popup.fade = root.AddComponent<FadeUI>();
  popup.fade->canvasGroup = popup.group;
  popup.fade->_duration = kFadeSeconds;
  panel.SetFadeUI(popup.fade);

  // Created before the box, because later siblings lie in front; the other way round the backdrop
  // would cover the panel.
  popup.dim = Stretched(root, "Dim");
  AddImage(*popup.dim, {}, kDim);

  popup.box = Centered(root, "Box", {0, 0}, boxSize);
  AddImage(*popup.box, PanelSprite(engine::art::PanelStyle::Light, boxSize));
  // The ribbon is 80 wider than the box but at most 1000: a box of 860 gets 940, and from 920 on
  // the cap holds.
  const Vec2 ribbonSize{std::min(boxSize.x + 80, 1000.0f), 170};
  // The ribbon's top edge is 40 above the box, so with its height of 170 it covers the upper 130
  // units of the box. Content placed in the box has to start below that.
  GameObject* band = Node(*popup.box, "Ribbon", {0.5f, 1}, {0, 40}, ribbonSize);
  // Drawn once in white and tinted, so every popup shares one picture.
  AddImage(*band,
           engine::ui::RibbonSprite(engine::Color::White(), ArtPixels(ribbonSize.x),
                                    ArtPixels(ribbonSize.y)),
           ribbon)
      ->raycastTarget = false;
  GameObject* caption = Stretched(*band, "Title");
  // Insets the title by 90 at the sides, 30 below and 10 above. On a ribbon of 940 x 170 this
  // leaves 760 x 130 for the text, which shrinks from 64 to no less than 30 to fit.
  engine::UiRect(*caption).SetOffsetMin({90, 30});
  engine::UiRect(*caption).SetOffsetMax({-90, -10});
  popup.title = AddLabel(*caption, title, 64, engine::Color::White(), true);
  popup.title->wrap = false;
  popup.title->autoSize = true;
  popup.title->maxSize = 64;
  popup.title->minSize = 30;
  return popup;
}

}  // namespace game::panel_kit
