/*
 * Lays out a shop screen through the builder functions, scrolls its list, saves the frame as a
 * picture and then checks a few pixels of it. The panel hangs on the canvas and the other controls
 * on the panel, so their positions move with it. The pixel checks are coarse: the corners must
 * show the backdrop and the middle must not.
 */
#include <string>

#include "engine/ui/ui_art_sprites.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Builds a shop-like screen with every control and writes it to ui_sample.png for a person to
// look at.
TEST_F(UiTest, ASampleScreenWithEveryControlRenders) {
  auto* canvas = ui::CreateCanvas("Canvas");
  GameObject* root = &canvas->GetGameObject();
  ui::CreateBackdrop("Dim", root, {0.1f, 0.12f, 0.2f, 1});
  auto* panel = ui::CreateImage("Panel", root, ui::PanelSprite(art::PanelStyle::Light, 900, 1500),
                                {{0, -40}, {900, 1500}});
  GameObject* p = &panel->GetGameObject();
  ui::CreateImage("Ribbon", p, ui::RibbonSprite({0.9f, 0.3f, 0.3f, 1}, 700, 150),
                  {{0, -10}, {700, 150}, ui::kTop});
  // Items built with kTop hang from the panel's top edge, so a more negative y lies further down.
  auto* title = ui::CreateLabel("Title", p, "SHOP", 80, {{0, -30}, {600, 100}, ui::kTop});
  title->outline = true;
  ui::CreateLabel("Best", p, "Best: <color=#FFD700>1234</color> <color=green>+50</color>", 56,
                  {{0, -190}, {800, 80}, ui::kTop}, Color::Black());
  ui::CreateImage("Coin", p, ui::CoinSprite(90), {{-330, -300}, {90, 90}, ui::kTop});
  ui::CreateImage("Gem", p, ui::GemSprite(90), {{-210, -300}, {90, 90}, ui::kTop});
  ui::CreateButton("Buy", p, ui::ButtonSprite(art::ButtonColor::Green, 360, 130),
                   {{180, -280}, {360, 130}, ui::kTop}, "BUY 500", 56);
  ui::CreateProgressBar("Progress", p, {{0, -460}, {700, 60}, ui::kTop})->SetValue(0.6f);
  ui::CreateToggle("Sound", p, ui::ButtonSprite(art::ButtonColor::Blue, 140, 140),
                   ui::IconSprite(art::Icon::Check, 100), {{-280, -560}, {140, 140}, ui::kTop},
                   true);
  ui::CreateSlider("Volume", p, {{90, -605}, {480, 50}, ui::kTop})->SetValue(0.3f);
  // The eight rows need 8 * 140 + 7 * 16 + 20 = 1252 units in a view 700 high, so the list has 552
  // units to scroll.
  auto view = ui::CreateScrollView("List", p, {{0, 60}, {760, 700}, ui::kBottom});
  view.layout->spacing = 16;
  view.layout->padding = {0, 0, 10, 10};
  for (int i = 0; i < 8; ++i) {
    auto color = i % 2 ? art::ButtonColor::Orange : art::ButtonColor::Purple;
    auto* item = ui::CreateButton("Item" + std::to_string(i), &view.content->GetGameObject(),
                                  ui::ButtonSprite(color, 680, 140), {{}, {680, 140}},
                                  "Skin " + std::to_string(i + 1), 52);
    // One row is disabled so that the picture shows that look as well.
    if (i == 2) item->SetInteractable(false);
  }
  Step();
  // Set between two steps: the first lays out the rows, which gives the position a range to act
  // on, and the second draws the moved list. 1 is the top, so 0.7 scrolls about 166 units down.
  view.scroll->SetVerticalNormalizedPosition(0.7f);
  Step();
  std::string path = std::string(DIGGER_UI_OUTPUT_DIR) + "/ui_sample.png";
  EXPECT_TRUE(backend->SaveScreenshot(path)) << path;
  const PixelImage frame = backend->ReadPixels();
  const Rgba8 dim = Rgba8::From({0.1f, 0.12f, 0.2f, 1});
  // Channels are promoted to int before the subtraction, so a negative difference is handled; the
  // slack of 2 absorbs rounding.
  const auto near = [](Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  const int w = frame.Width(), h = frame.Height();
  // The panel covers about 375 x 625 of the 450 x 800 pixels, so points this near the corners lie
  // outside it.
  for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}})
    EXPECT_TRUE(near(frame.At(x, y), dim)) << "the backdrop at " << x << ", " << y;
  EXPECT_FALSE(near(frame.At(w / 2, h / 2), dim)) << "the panel over the middle";
}

}  // namespace
