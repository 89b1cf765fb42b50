/*
 * Builds the launch scene from game objects whose pictures are drawn by code and fetched by key
 * from the host's textures. RegisterLaunchScene hands BuildLaunchScene to the scene manager. The
 * builder sets up the camera first, because its half height and the back-end's size give the half
 * width that the background and the ground must fill. Sorting orders set the layers: -100 for the
 * background, 1 for dirt, 5 for the drill and 10 for the title.
 */
#include "app/launch_scene.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/host/host.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/game_art.h"
#include "engine/render/sprite_renderer.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Texture;
using engine::Vec2;

constexpr float kPixelsPerUnit = 100;  // texture resolution of the scene's pictures

Texture Art(const std::string& key, const std::function<engine::PixelImage()>& draw) {
  return engine::Host::Current()->textures().Get(key, draw);
}

engine::SpriteRenderer* AddSprite(GameObject& go, Texture texture, Vec2 size, int order) {
  auto* sprite = go.AddComponent<engine::SpriteRenderer>();
  sprite->texture = std::move(texture);
  sprite->size = size;
  sprite->sortingOrder = order;
  return sprite;
}

void BuildTitle() {
  GameObject* title = GameObject::Create("Title");
  title->transform().localPosition = {0, 2.6f};
  Texture text = Art("launch/title", [] {
    auto font = engine::Font::Load(engine::Font::DefaultPath(true), 120);
    return font ? font->RenderImage("DIGGER", engine::Color::RGBA8(255, 214, 92), 8,
                                    engine::Color::RGBA8(74, 38, 16))
                : engine::PixelImage();
  });
  // A font that fails to load gives an empty image, and without a texture the title object stays
  // bare. The height follows the picture's proportions: 460x115 pixels become 4.6 by 1.15 units.
  if (text) {
    float width = 4.6f;
    AddSprite(*title, text, {width, width * text.height() / text.width()}, 10);
  }
}

void BuildDrill() {
  const auto& skin = engine::art::DrillSkins().front();
  constexpr int kW = 120, kH = 180;
  GameObject* drill = GameObject::Create("Drill");
  drill->transform().localPosition = {0, -0.6f};
  GameObject* look = GameObject::Create("Skin", drill);
  // Pictures of 120x180 pixels at 100 pixels per unit make a sprite of 1.2 by 1.8 units. It starts
  // without a texture, as the pictures are in the animator's states below.
  AddSprite(*look, {}, {kW / kPixelsPerUnit, kH / kPixelsPerUnit}, 5);
  auto frames = [&](engine::art::DrillPose pose, int count, const char* name) {
    std::vector<Texture> out;
    for (int i = 0; i < count; ++i)
      out.push_back(Art("launch/drill/" + skin.name + "/" + name + std::to_string(i),
                        [&] { return engine::art::Drill(kW, kH, skin, pose, i); }));
    return out;
  };
  auto* animator = look->AddComponent<engine::Animator>();
  engine::AnimatorState idle;
  idle.frames = frames(engine::art::DrillPose::Idle, engine::art::DrillIdleFrames, "idle");
  idle.frameRate = 3;
  // Bobs the skin by up to 0.06 units each way; the sine repeats whenever `t` grows by about 2.1.
  idle.procedural = [](float t, engine::SpritePose& pose) {
    pose.offset.y = 0.06f * std::sin(t * 3.0f);
  };
  animator->AddState("idle", std::move(idle));
  engine::AnimatorState dig;
  dig.frames = frames(engine::art::DrillPose::Drill, engine::art::DrillSpinFrames, "drill");
  dig.procedural = [](float t, engine::SpritePose& pose) {
    pose.offset.x = 0.02f * std::sin(t * 90.0f);
  };
  animator->AddState("drill", std::move(dig));
}

void BuildGround(float halfWidth) {
  constexpr int kBlock = 96;
  const float size = 0.75f;
  GameObject* ground = GameObject::Create("Ground");
  // Rounding up leaves no gap at the right: a half width of 2.8125 needs 7.5 blocks and gets 8,
  // the last one reaching past the edge.
  int columns = static_cast<int>(std::ceil(2 * halfWidth / size));
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < columns; ++i) {
      auto tint = static_cast<engine::art::DirtTint>((i + row) % engine::art::DirtTintCount);
      // Counts the blocks row by row, so each one has its own texture key: with 8 columns, row 1
      // and `i` 2 give 10.
      uint32_t variant = static_cast<uint32_t>(row * columns + i);
      Texture t = Art("launch/dirt/" + std::to_string(variant),
                      [&] { return engine::art::DirtBlock(kBlock, tint, variant); });
      GameObject* block = GameObject::Create("Block", ground);
      block->transform().localPosition = {-halfWidth + size * (i + 0.5f), -2.4f - size * row};
      AddSprite(*block, t, {size, size}, 1);
    }
  }
}

void BuildLaunchScene() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->setTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = engine::art::DepthColor(0.15f);

  auto& backend = engine::Host::Current()->backend();
  const float halfHeight = camera->orthographicSize;
  // A 450x800 surface gives 5 * 450 / 800 = 2.8125 units. The lower bound of 1 avoids a division
  // by zero when the height is 0.
  const float halfWidth = halfHeight * backend.Width() / std::max(1, backend.Height());
  GameObject* background = GameObject::Create("Background");
  Texture earth =
      Art("launch/background", [] { return engine::art::DepthBackground(270, 480, 0.0f, 0.5f); });
  AddSprite(*background, earth, {2 * halfWidth, 2 * halfHeight}, -100);

  BuildTitle();
  BuildDrill();
  BuildGround(halfWidth);
}

}  // namespace

void RegisterLaunchScene() {
  engine::SceneManager::Register(kLaunchScene, BuildLaunchScene);
}

}  // namespace app
