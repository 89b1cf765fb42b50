#pragma once
// Building blocks for panel templates, so every screen of the game shares one look: rounded
// light panels with a ribbon title, dark readable text, big glossy buttons that click, coin
// and gem icons, a dimmed backdrop and a fade. Sizes and positions are canvas units of the
// 1080 x 1920 reference screen; pictures are drawn at those sizes.
//
// A template is registered under its panel id with RegisterPanel; its builder fills the
// root (a full-screen rect) with a panel component and its parts:
//
//   panel_kit::RegisterPanel("SettingPopup", [](engine::GameObject& root) {
//     auto* popup = root.AddComponent<SettingPopup>();
//     auto frame = panel_kit::BuildPopup(root, *popup, "Settings", panel_kit::kBlue, {860, 900});
//     popup->close = panel_kit::AddButton(*frame.box, "CloseButton", ...);
//   });
//
// and listed in the scene's PanelManager::_list.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/ui_art.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_sprite.h"
#include "game/ui/base_panel.h"
#include "game/ui/fade_ui.h"

namespace game::panel_kit {

// The palette.
inline constexpr engine::Color kInk{0.27f, 0.17f, 0.09f, 1};  // text on light panels
inline constexpr engine::Color kGold{1.0f, 0.78f, 0.22f, 1};
inline constexpr engine::Color kOrange{0.98f, 0.55f, 0.16f, 1};
inline constexpr engine::Color kRed{0.90f, 0.27f, 0.24f, 1};
inline constexpr engine::Color kBlue{0.22f, 0.58f, 0.95f, 1};
inline constexpr engine::Color kPurple{0.62f, 0.38f, 0.93f, 1};
inline constexpr engine::Color kGreen{0.35f, 0.78f, 0.30f, 1};
inline constexpr engine::Color kDim{0.05f, 0.03f, 0.08f, 0.62f};  // backdrop behind popups
inline constexpr engine::Color kOutline{0.16f, 0.09f, 0.04f, 1};  // outline of white text
inline constexpr float kFadeSeconds = 0.18f;
// Picture pixels per canvas unit: above the 0.42 of the 450 x 800 window, and a fraction of
// the drawing cost of full-size pictures.
inline constexpr float kArtScale = 0.6f;

// Pixels of a picture shown `units` canvas units big.
int ArtPixels(float units);

// Registers `build` under `panelId`; the panel component of the built root gets the id.
void RegisterPanel(const std::string& panelId, std::function<void(engine::GameObject&)> build);

// A child whose rect sits at `anchor` of its parent (also its pivot), `position` away from
// it, `size` big.
engine::GameObject* Node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size);
// A child centred in its parent.
engine::GameObject* Centered(engine::GameObject& parent, const std::string& name,
                             engine::Vec2 position, engine::Vec2 size);
// A child stretched over its parent, `inset` in from each edge.
engine::GameObject* Stretched(engine::GameObject& parent, const std::string& name, float inset = 0);

engine::Image* AddImage(engine::GameObject& object, engine::UiSprite sprite,
                        engine::Color color = engine::Color::White());
// A label filling its object's rect. White text gets a dark outline.
engine::Label* AddLabel(engine::GameObject& object, const std::string& text, int fontSize,
                        engine::Color color = kInk, bool outline = false);
// A centred text object in `parent`.
engine::Label* AddText(engine::GameObject& parent, const std::string& name, const std::string& text,
                       int fontSize, engine::Vec2 position, engine::Vec2 size,
                       engine::Color color = kInk, bool outline = false);

// A big glossy button with a white outlined caption (shrunk to fit) and the click sound,
// centred in `parent` at `position`.
engine::Button* AddButton(engine::GameObject& parent, const std::string& name,
                          engine::art::ButtonColor color, const std::string& caption,
                          engine::Vec2 position, engine::Vec2 size = {360, 150});
// A round badge with a white glyph (close buttons, notice pictures).
engine::Image* AddBadge(engine::GameObject& parent, const std::string& name,
                        engine::art::ButtonColor color, engine::art::Icon icon,
                        engine::Vec2 position, float size);

// Pictures of the art kit for a rect of `size` (or a square of `side`) canvas units.
engine::UiSprite PanelSprite(engine::art::PanelStyle style, engine::Vec2 size);
engine::UiSprite ButtonSprite(engine::art::ButtonColor color, engine::Vec2 size);
engine::UiSprite CoinSprite(float side = 256);
engine::UiSprite GemSprite(float side = 256);
// A burst of soft rays around a glow, to put behind a reward.
engine::UiSprite RaysSprite(float side, engine::Color color);

// The parts every popup shares.
struct Popup {
  engine::CanvasGroup* group = nullptr;  // alpha 0 until the first fade-in
  FadeUI* fade = nullptr;
  engine::GameObject* dim = nullptr;  // the full-screen backdrop (catches touches)
  engine::GameObject* box = nullptr;  // the panel in the middle
  engine::Label* title = nullptr;     // on the ribbon
};
// Fills a full-screen root: a fade on its canvas group (set as `panel`'s fade), a dimmed
// backdrop, and a light panel of `boxSize` with a ribbon of `ribbon` carrying `title`.
Popup BuildPopup(engine::GameObject& root, BasePanel& panel, const std::string& title,
                 engine::Color ribbon, engine::Vec2 boxSize);

}  // namespace game::panel_kit
