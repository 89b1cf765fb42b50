// One headless frame of a busy game screen: 300 textured sprites (a field of dirt blocks)
// under the main camera and a main menu's worth of interface over them (a panel, a title
// ribbon, counters, a progress bar and a column of buttons with labels and icons). Each is
// measured with the frame drawn (and presented) and with drawing switched off, which leaves
// the frame loop, the systems (the UI's layout and pointer pass among them) and the
// components' steps.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/game_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art_sprites.h"
#include "tests/support/driver/test_driver.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kSprites = 300;

void BuildField(testing_support::TestDriver& driver) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->AddComponent<engine::Camera>()->orthographicSize = 5;
  auto& textures = driver.Host().textures();
  // 10 columns of half-unit blocks over a screen 5.6 units wide, 30 rows: some fall off the
  // bottom of the view, as the rows below the drill do.
  for (int i = 0; i < kSprites; ++i) {
    int col = i % 10, row = i / 10;
    auto tint = static_cast<engine::art::DirtTint>(i % engine::art::DirtTintCount);
    auto texture = textures.Get("bench/dirt/" + std::to_string(i % 8),
                                [&] { return engine::art::DirtBlock(64, tint, i % 8); });
    GameObject* block = GameObject::Create("Block");
    block->transform().localPosition = {-2.25f + 0.5f * col, 4.75f - 0.5f * row};
    auto* sprite = block->AddComponent<engine::SpriteRenderer>();
    sprite->texture = texture;
    sprite->size = {0.5f, 0.5f};
  }
}

engine::Image* AddImage(GameObject* parent, const std::string& name, engine::UiSprite sprite,
                        Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  engine::UiRect(*go).Place({0.5f, 0.5f}, position, size);
  auto* image = go->AddComponent<engine::Image>();
  image->setSprite(std::move(sprite));
  return image;
}

engine::Label* AddLabel(GameObject* parent, const std::string& text, Vec2 size, int fontSize) {
  GameObject* go = GameObject::Create("Label", parent);
  engine::UiRect(*go).Place({0.5f, 0.5f}, {}, size);
  auto* label = go->AddComponent<engine::Label>();
  label->setText(text);
  label->fontSize = fontSize;
  label->outline = true;
  return label;
}

void BuildMenu() {
  using engine::art::ButtonColor;
  using engine::art::Icon;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::UiRect(*canvas);
  auto* panel = AddImage(canvas, "MainMenuPanel",
                         engine::ui::PanelSprite(engine::art::PanelStyle::Light, 900, 1300),
                         {0, -80}, {900, 1300});
  GameObject* p = &panel->gameObject();
  auto* ribbon =
      AddImage(p, "Ribbon", engine::ui::RibbonSprite(Color{0.9f, 0.3f, 0.2f, 1}, 700, 160),
               {0, 640}, {700, 160});
  AddLabel(&ribbon->gameObject(), "MAIN MENU", {600, 120}, 64);
  const char* counters[] = {"12 345", "678"};
  for (int i = 0; i < 2; ++i) {
    auto* box = AddImage(canvas, "Counter", engine::ui::ProgressTrackSprite(360, 100),
                         {-270.0f + 540 * i, 860}, {360, 100});
    AddImage(&box->gameObject(), "Icon",
             i == 0 ? engine::ui::CoinSprite(90) : engine::ui::GemSprite(90), {-140, 0}, {90, 90});
    AddLabel(&box->gameObject(), counters[i], {220, 80}, 48);
  }
  AddImage(p, "Progress", engine::ui::ProgressFillSprite(Color{0.3f, 0.8f, 0.3f, 1}, 700, 60),
           {0, 460}, {700, 60});
  const ButtonColor colors[] = {ButtonColor::Green,  ButtonColor::Blue,   ButtonColor::Orange,
                                ButtonColor::Purple, ButtonColor::Yellow, ButtonColor::Red};
  const Icon icons[] = {Icon::Play, Icon::Star, Icon::Home, Icon::Gear, Icon::Video, Icon::Lock};
  const char* captions[] = {"PLAY", "SKINS", "SHOP", "SETTINGS", "FREE GEMS", "RATE US"};
  for (int i = 0; i < 6; ++i) {
    auto* image = AddImage(p, captions[i], engine::ui::ButtonSprite(colors[i], 620, 150),
                           {0, 300.0f - 165 * i}, {620, 150});
    image->gameObject().AddComponent<engine::Button>();
    AddImage(&image->gameObject(), "Icon", engine::ui::IconSprite(icons[i], 90), {-230, 5},
             {90, 90});
    AddLabel(&image->gameObject(), captions[i], {420, 110}, 56);
  }
}

void Frame(benchmark::State& state, bool drawn, bool menu) {
  testing_support::TestDriver driver;
  BuildField(driver);
  if (menu) BuildMenu();
  driver.Host().graphics().SetDrawingEnabled(drawn);
  driver.Step();
  for (auto _ : state) driver.Step();
  state.counters["renderers"] = static_cast<double>(driver.Host().graphics().lastDrawn().size());
}

void BM_Frame300Sprites(benchmark::State& state) {
  Frame(state, true, false);
}
void BM_Frame300SpritesNotDrawn(benchmark::State& state) {
  Frame(state, false, false);
}
void BM_Frame300SpritesAndMenu(benchmark::State& state) {
  Frame(state, true, true);
}
void BM_Frame300SpritesAndMenuNotDrawn(benchmark::State& state) {
  Frame(state, false, true);
}

BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame300SpritesNotDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame300SpritesAndMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame300SpritesAndMenuNotDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
