#pragma once
// The drawing order of the run's world, back to front.
namespace Bellmoor {

enum RunDrawingOrder {
  kBackdrop = -100,
  kBlocks = 0,
  kDrill = 10,
  kDigBurst = 15,
  kExplosion = 30,
  kVignette = 40,
};

}  // namespace Bellmoor
