#pragma once
// The run's tuning, held by the component on the scene object "GameValues": the drill's
// fall speed and its growth with depth, the steering tilt, the number of block columns and
// the world's borders, taken from the screen. The row builder and the drill read these
// fields at their own set-up, so the scene creates this component before them.
#include "engine/core/object.h"
#include "game/play/counter.h"
#include "game/play/from_to.h"
#include "game/play/game_value.h"

namespace Bellmoor {

class GameValues : public engine::Component {
 public:
  GameValue speedPlayer;              // fall and steering speed, world units per second
  float playerAngle = 45;             // degrees of tilt at a steering offset of ...
  float playerAtDistanceMax = 10;     // ... this many world units
  FromToInt setRockAfter;             // kept for designers; not read
  int setRockAfterStart = 0;          // start of the row builder's row counter
  Counter setCoinAfter;               // rows between coin picks
  int worldWidth = 10;                // block columns in a row
  float distanceToChangeValues = 10;  // drill descent between two speed steps, world units

  // Computed by CalculateWorldBorders, in world units: x of the screen's right edge and its
  // negation, and y of the bottom edge and its negation. The camera is expected to be
  // centred on x = 0, which it keeps when it follows the drill only downward.
  float worldBorderLeft = 0;
  float worldBorderRight = 0;
  float worldBorderTop = 0;
  float worldBorderBottom = 0;

  // The speed's direction, then the borders.
  void Start() override;
  // Borders from the main camera's world point of the screen's bottom-right corner. Without
  // a main camera it logs an error and leaves them as they are.
  void CalculateWorldBorders();
  // One speed step.
  void ChangeGameValues() { speedPlayer.ChangeValue(); }
};

}  // namespace Bellmoor
