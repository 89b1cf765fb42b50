#pragma once
// The run's particle bursts built from their designs (assets/particles.json).
#include <vector>

#include "engine/core/object.h"
#include "game/play/particle_design.h"
#include "game/play/run_art.h"

namespace Bellmoor {

// One burst object under `effect` per design, in the given order, drawn from `order` up, its
// pictures from `art`; a design's spawn radius grows with `blockSize` (world units).
void BuildParticleBursts(engine::GameObject& effect,
                         const std::vector<ParticleBurstDesign>& designs, int order,
                         const RunArt& art, float blockSize);

}  // namespace Bellmoor
