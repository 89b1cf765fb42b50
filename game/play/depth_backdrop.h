#pragma once
// The scenery behind the world: the sky above the surface and the underground below it,
// darker with depth. The underground is a few world-fixed tiles, moved down as the camera
// descends; every other tile is mirrored, so neighbours join without a seam.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace Bellmoor {

class DepthBackdrop : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  float surfaceY = 0;    // world y of the surface
  float width = 10;      // world units
  float tileHeight = 8;  // world units
  float skyHeight = 12;  // world units above the surface
  engine::Texture sky;
  engine::Texture underground;
  // Brightness of the underground behind the blocks: it reads as the hollow of a tunnel.
  float hollowShade = 0.5f;
  int sortingOrder = -100;

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> tiles_;
};

}  // namespace Bellmoor
