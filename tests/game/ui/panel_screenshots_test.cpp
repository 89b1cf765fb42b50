// Renders every generic panel template headless over a game backdrop, to PNG files under the
// build folder (tests/game/ui/panels/<id>.png), so each can be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/sprite_renderer.h"
#include "game/art/game_art.h"
#include "game/ui/generic_panels.h"
#include "game/ui/init_panel.h"
#include "game/ui/panel_kit.h"
#include "game/ui/panel_manager.h"
#include "game/ui/reward_panel.h"
#include "tests/support/driver/test_driver.h"

using namespace engine;
using namespace game;

namespace {

Texture Art(const std::string& key, const std::function<PixelImage()>& draw) {
  return Host::Current()->Textures().Get(key, draw);
}

void AddSprite(GameObject& object, Texture texture, Vec2 size, int order) {
  auto* sprite = object.AddComponent<SpriteRenderer>();
  sprite->texture = std::move(texture);
  sprite->size = size;
  sprite->sortingOrder = order;
}

// A frozen moment of a run: the earth, rows of dirt with a rock, and the drill.
void BuildBackdrop() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = game::art::DepthColor(0.3f);
  const float halfWidth = 5.0f * 450 / 800;
  AddSprite(
      *GameObject::Create("Background"),
      Art("shots/background", [] { return game::art::DepthBackground(270, 480, 0.2f, 0.7f); }),
      {2 * halfWidth, 10}, -100);
  const float size = 2 * halfWidth / 6;
  for (int row = 0; row < 5; ++row) {
    for (int i = 0; i < 6; ++i) {
      if (row == 0 && (i == 2 || i == 3)) continue;  // the shaft the drill dug
      uint32_t variant = static_cast<uint32_t>(row * 6 + i);
      bool rock = row == 2 && i == 4;
      Texture t = rock ? Art("shots/rock", [] { return game::art::Rock(96, 3); })
                       : Art("shots/dirt/" + std::to_string(variant), [&] {
                           return game::art::DirtBlock(
                               96, static_cast<game::art::DirtTint>(variant % 4), variant);
                         });
      auto* block = GameObject::Create("Block");
      block->GetTransform().localPosition = {-halfWidth + size * (i + 0.5f), -1.0f - size * row};
      AddSprite(*block, t, {size, size}, 1);
    }
  }
  auto* drill = GameObject::Create("Drill");
  drill->GetTransform().localPosition = {0, 0.9f};
  AddSprite(*drill,
            Art("shots/drill",
                [] {
                  return game::art::Drill(120, 180, game::art::DrillSkins()[1],
                                          game::art::DrillPose::Drill, 0);
                }),
            {1.2f, 1.8f}, 5);
}

// The share of pixels, on a grid of every 5th one, that differ from `base` by more than a
// blend of a few percent.
double ChangedShare(const PixelImage& shot, const PixelImage& base) {
  int changed = 0, total = 0;
  for (int y = 0; y < shot.Height(); y += 5) {
    for (int x = 0; x < shot.Width(); x += 5) {
      const Rgba8 a = shot.At(x, y), b = base.At(x, y);
      const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      changed += d > 24 ? 1 : 0;
      ++total;
    }
  }
  return total ? static_cast<double>(changed) / total : 0;
}

TEST(PanelScreenshotsTest, EveryTemplateRendersToAPng) {
  test_support::TestDriver driver;
  GenericPanels::Register();
  BuildBackdrop();
  PanelManager* manager = PanelManager::Create(GenericPanels::Ids());
  // Only the captured frames are drawn: drawing every frame would be slow.
  Graphics& graphics = driver.Host().GetGraphics();
  graphics.SetDrawingEnabled(true);
  driver.Step();
  graphics.SetDrawingEnabled(false);
  const std::optional<PixelImage> backdrop =
      LoadImageFile(driver.Screenshot("panels/backdrop.png").string());
  ASSERT_TRUE(backdrop);
  std::vector<Completion<void>> pending(3);  // start-up tasks, one of them done
  for (const std::string& id : GenericPanels::Ids()) {
    SCOPED_TRACE(id);
    manager->ShowPanel(id);
    if (auto* init = dynamic_cast<InitPanel*>(manager->Find(id))) {
      init->StartLoading({pending[0].GetTask(), pending[1].GetTask(), pending[2].GetTask()},
                         nullptr);
      pending[0].SetResult();
      driver.RunFor(0.6);
    }
    if (auto* reward = dynamic_cast<RewardPanel*>(manager->Find(id)))
      reward->Setup(panel_kit::CoinSprite(270), 50);
    driver.RunFor(2.2);  // past the fades, the reward's punch and the first loading dots
    graphics.SetDrawingEnabled(true);
    driver.Step();
    graphics.SetDrawingEnabled(false);
    std::filesystem::path file = driver.Screenshot("panels/" + id + ".png");
    ASSERT_FALSE(file.empty());
    const std::optional<PixelImage> shot = LoadImageFile(file.string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), backdrop->Width());
    ASSERT_EQ(shot->Height(), backdrop->Height());
    // Every panel covers at least a notice's box: a few percent of the screen.
    EXPECT_GT(ChangedShare(*shot, *backdrop), 0.03) << "the panel is not in its picture";
    manager->HidePanel(id);
    driver.RunFor(1.2);
  }
  EXPECT_EQ(driver.Log().CountLevel(LogLevel::Error), 0) << driver.Log().Dump();
}

}  // namespace
