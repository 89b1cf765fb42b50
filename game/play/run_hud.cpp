/*
 * Builds the in-run interface and the pause screen in code, as trees of nodes under a canvas of
 * their own. Sizes are given in canvas units and turned into screen pixels by UiPixels, so each
 * picture is drawn at the size it is shown. The pause and resume callbacks are moved into the
 * buttons' listeners, and BuildRunHud returns the two labels that are written later.
 */
#include "game/play/run_hud.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/render/art_tools.h"
#include "engine/render/ui_art.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprite.h"
#include "game/ui/panel_kit.h"

namespace Bellmoor {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using game::panel_kit::Node;

// Rounds to the nearest pixel: 150 units at a scale factor of 1.5 give 225. The canvas must
// already have its scale factor when this is called.
int UiPixels(const engine::Canvas& canvas, float units) {
  return static_cast<int>(std::lround(units * canvas.ScaleFactor()));
}

// The key has to name everything the drawing depends on. Callers put the pixel size in it, and the
// colour or icon where that varies, so that different pictures never share a key.
engine::Image* ArtImage(GameObject& object, const std::string& key,
                        std::function<engine::PixelImage()> draw) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetSprite(engine::UiSprite::Art(key, std::move(draw)));
  return image;
}

// The run's text: white with a thick dark outline.
engine::Label* AddLabel(GameObject& object, const std::string& text, int fontSize) {
  // These are defaults; callers change the outline or colour after the call, since anything set
  // earlier would be overwritten here.
  auto* label = object.AddComponent<engine::Label>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->outline = true;
  label->outlineColor = Color::RGBA8(40, 24, 14);
  label->outlineWidth = 6;
  return label;
}

// A glossy button with a white icon, calling `onClick` when pressed.
engine::Button* IconButton(const std::string& name, GameObject& parent,
                           const engine::Canvas& canvas, Vec2 anchor, Vec2 position, float side,
                           engine::art::ButtonColor color, engine::art::Icon icon,
                           std::function<void()> onClick) {
  GameObject* object = Node(parent, name, anchor, position, {side, side});
  const int px = UiPixels(canvas, side);
  // The drawing captures its values by copy, so it can still run after this function has returned.
  ArtImage(*object,
           "run/button/" + std::to_string(static_cast<int>(color)) + "/" + std::to_string(px),
           [px, color] { return engine::art::Button(px, px, color); });
  auto* button = object->AddComponent<engine::Button>();
  button->transition.pressedScale = 0.92f;
  button->onClick.AddPersistentListener(std::move(onClick));
  // The icon takes half the button's side: for a side of 150 it is 75 wide and sits 6 units off
  // the centre in y.
  GameObject* glyph =
      Node(*object, "Icon", {0.5f, 0.5f}, {0, side * 0.04f}, {side * 0.5f, side * 0.5f});
  // Whole-number division drops a half pixel: a button of 225 pixels gets an icon of 112.
  const int iconPx = px / 2;
  auto* iconImage = ArtImage(
      *glyph, std::string("run/icon/") + engine::art::ToString(icon) + "/" + std::to_string(iconPx),
      [icon, iconPx] { return engine::art::IconImage(icon, iconPx); });
  // The icon lies over the button, so it must not catch the presses meant for it.
  iconImage->raycastTarget = false;
  return button;
}

}  // namespace

RunHud BuildRunHud(std::function<void()> pause) {
  auto* canvasObject = GameObject::Create("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 0;

  GameObject* scorePanel = Node(*canvasObject, "ScorePanel", {0.5f, 1}, {0, -120}, {400, 150});
  const int pw = UiPixels(*canvas, 400);
  const int ph = UiPixels(*canvas, 150);
  // The panel is decoration only and lets presses pass through.
  ArtImage(*scorePanel, "run/scorepanel/" + std::to_string(pw) + "x" + std::to_string(ph),
           [pw, ph] { return engine::art::Panel(pw, ph, engine::art::PanelStyle::Dark); })
      ->raycastTarget = false;
  GameObject* score = Node(*scorePanel, "TextScore", {0.5f, 0.5f}, {0, 4}, {360, 130});
  // Empty until a score is written. The dark panel behind it gives the contrast that the outline
  // gives elsewhere.
  auto* scoreLabel = AddLabel(*score, "", 84);
  scoreLabel->outline = false;
  GameObject* depth = Node(*canvasObject, "TextDepth", {0.5f, 1}, {0, -240}, {400, 80});
  auto* depthLabel = AddLabel(*depth, "0 m", 50);
  depthLabel->SetColor(Color::RGBA8(255, 236, 200));
  depthLabel->outlineWidth = 5;

  IconButton("ButtonPause", *canvasObject, *canvas, {1, 1}, {-110, -120}, 150,
             engine::art::ButtonColor::Blue, engine::art::Icon::Pause, std::move(pause));

  GameObject* wait = Node(*canvasObject, "TextStepWait", {0.5f, 0.5f}, {0, -80}, {700, 420});
  // Stays blank until the countdown writes its steps; the outline is widened to 14 to suit the
  // much larger letters.
  auto* countdown = AddLabel(*wait, "", 300);
  countdown->SetColor(Color::RGBA8(255, 226, 92));
  countdown->outlineWidth = 14;
  // The order follows the fields of RunHud. Both are label pointers, so swapping them would
  // compile and send the countdown to the depth text.
  return {countdown, depthLabel};
}

// Returns no pointer and does not hide the canvas; a press on the button does nothing more than
// call `resume`.
void BuildPauseScreen(std::function<void()> resume) {
  auto* root = GameObject::Create("CanvasPause");
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Above the in-run canvas, which has order 0, so the pause screen covers it.
  canvas->sortingOrder = 10;
  GameObject* dim = game::panel_kit::Stretched(*root, "Dim");
  // A flat colour without a sprite; alpha 170 of 255 is about two thirds, so the run still shows
  // through.
  dim->AddComponent<engine::Image>()->SetColor(Color::RGBA8(8, 5, 3, 170));

  GameObject* panel = Node(*root, "Panel", {0.5f, 0.5f}, {0, 60}, {820, 720});
  const int pw = UiPixels(*canvas, 820);
  const int ph = UiPixels(*canvas, 720);
  ArtImage(*panel, "run/pausepanel/" + std::to_string(pw) + "x" + std::to_string(ph),
           [pw, ph] { return engine::art::Panel(pw, ph, engine::art::PanelStyle::Light); });

  GameObject* ribbon = Node(*panel, "Ribbon", {0.5f, 1}, {0, 0}, {760, 190});
  const int rw = UiPixels(*canvas, 760);
  const int rh = UiPixels(*canvas, 190);
  ArtImage(*ribbon, "run/ribbon/" + std::to_string(rw) + "x" + std::to_string(rh),
           [rw, rh] { return engine::art::Ribbon(rw, rh, engine::art::Hex(0xE0523A)); });
  GameObject* title = Node(*ribbon, "TextPaused", {0.5f, 0.5f}, {0, 12}, {600, 140});
  AddLabel(*title, "Paused", 92);

  GameObject* hint = Node(*panel, "TextHint", {0.5f, 0.5f}, {0, 20}, {700, 200});
  auto* hintLabel = AddLabel(*hint, "Take a breath.\nThe drill waits for you.", 54);
  hintLabel->outline = false;
  hintLabel->SetColor(Color::RGBA8(110, 72, 40));

  GameObject* button = Node(*panel, "ButtonResume", {0.5f, 0}, {0, 150}, {520, 170});
  const int bw = UiPixels(*canvas, 520);
  const int bh = UiPixels(*canvas, 170);
  ArtImage(*button, "run/resume/" + std::to_string(bw) + "x" + std::to_string(bh),
           [bw, bh] { return engine::art::Button(bw, bh, engine::art::ButtonColor::Green); });
  auto* resumeButton = button->AddComponent<engine::Button>();
  resumeButton->transition.pressedScale = 0.94f;
  resumeButton->onClick.AddPersistentListener(std::move(resume));
  GameObject* text = Node(*button, "TextResume", {0.5f, 0.5f}, {0, 8}, {460, 140});
  AddLabel(*text, "Resume", 76);
}

}  // namespace Bellmoor
