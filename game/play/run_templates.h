#pragma once
// The run's templates: "Block" (a trigger with its dirt, rock and coin pictures) and one drill
// skin template per skin of the art (its picture, idle and drilling animations).
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "game/art/game_art.h"
#include "game/play/run_art.h"

namespace Bellmoor {

// Block pictures by depth band, made once per scene load.
struct BlockLooks {
  std::map<game::art::DirtTint, std::vector<engine::Texture>> dirt;
  std::vector<engine::Texture> surface;
  engine::Texture rock;
  engine::Texture coin;

  // The pictures of blocks `blockPx` pixels wide.
  static std::shared_ptr<const BlockLooks> Make(const RunArt& art, int blockPx);
};

// Registers "Block", its pictures taken from `looks`.
void RegisterBlockTemplate(std::shared_ptr<const BlockLooks> looks);
// Registers one template per drill skin, drawn `drillSize` world units big.
void RegisterSkinTemplates(const RunArt& art, engine::Vec2 drillSize);

}  // namespace Bellmoor
