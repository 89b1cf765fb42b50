/*
 * Makes the block pictures and registers the templates that objects of the run are built from.
 * BlockLooks::Make draws the pictures once, and the registered functions later fill each new root
 * object with its components. Those functions run after the registering call has returned, so they
 * hold copies of what they need.
 */
#include "game/play/run_templates.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/block.h"
#include "game/play/run_drawing_order.h"
#include "game/shell/skin_so.h"

namespace Bellmoor {

namespace {

namespace art = game::art;
using engine::GameObject;

void AddSkinStates(engine::Animator& animator, const RunArt& runArt, const art::DrillSkin& skin,
                   int w, int h) {
  engine::AnimatorState idle;
  idle.frames = runArt.DrillFrames(skin, art::DrillPose::Idle, w, h);
  idle.frameRate = 3;
  animator.AddState("idle", idle);
  engine::AnimatorState drill;
  drill.frames = runArt.DrillFrames(skin, art::DrillPose::Drill, w, h);
  drill.frameRate = 18;
  // The two sines run at different rates (83 and 61), so the rattle does not settle into a plain
  // back-and-forth line. It strays at most 0.025 in x and 0.015 in y.
  drill.procedural = [](float time, engine::SpritePose& pose) {
    // A fast rattle of the working drill.
    pose.offset = {0.025f * std::sin(time * 83.0f), 0.015f * std::sin(time * 61.0f + 1.3f)};
  };
  animator.AddState("drill", drill);
}

}  // namespace

std::shared_ptr<const BlockLooks> BlockLooks::Make(const RunArt& runArt, int blockPx) {
  auto looks = std::make_shared<BlockLooks>();
  // Counts through the enum, so the tints must be numbered from 0 without gaps.
  for (int t = 0; t < art::kDirtTintCount; ++t) {
    auto tint = static_cast<art::DirtTint>(t);
    // Without a back-end these are empty textures; they still count as pictures, so blocks
    // draw their pictures at random the same way with and without one.
    looks->dirt[tint] = runArt.Dirt(tint, blockPx);
  }
  looks->surface = runArt.SurfaceDirt(blockPx);
  looks->rock = runArt.Rock(blockPx);
  looks->coin = runArt.CoinBlock(blockPx);
  return looks;
}

// The captured shared pointer keeps the pictures alive for as long as the template is registered.
void RegisterBlockTemplate(std::shared_ptr<const BlockLooks> looks) {
  engine::Resources::RegisterTemplate("Block", [looks](GameObject& root) {
    root.SetTag("Block");
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kBlocks;
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    // A trigger reports the overlap without pushing the drill away.
    box->isTrigger = true;
    auto* block = root.AddComponent<Block>();
    // Every block starts out brown. `at` would throw for a missing tint, but Make fills in all of
    // them.
    block->sprites = looks->dirt.at(art::DirtTint::Brown);
    block->spriteRock = looks->rock;
    block->spriteCoin = looks->coin;
  });
}

void RegisterSkinTemplates(const RunArt& runArt, engine::Vec2 drillSize) {
  const int w = runArt.Pixels(drillSize.x), h = runArt.Pixels(drillSize.y);
  for (const art::DrillSkin& skin : art::DrillSkins()) {
    // Copying `runArt` copies only its cache pointer, so the cache must outlive these templates.
    engine::Resources::RegisterTemplate(
        game::DrillSkinTemplateName(skin.name), [runArt, skin, w, h, drillSize](GameObject& root) {
          auto* sprite = root.AddComponent<engine::SpriteRenderer>();
          sprite->size = drillSize;
          sprite->sortingOrder = kDrill;
          // Without textures the skin is a plain rectangle, and the body colour still tells skins
          // apart.
          if (!runArt.HasTextures()) sprite->color = skin.body;
          auto* animator = root.AddComponent<engine::Animator>();
          AddSkinStates(*animator, runArt, skin, w, h);
        });
  }
}

}  // namespace Bellmoor
