#pragma once
// A designer value that moves geometrically toward a bound, one step at a time, and stops
// exactly on it: the drill's speed grows by a percentage at each step of depth.

namespace Bellmoor {

class GameValue {
 public:
  float value = 2;            // current value (for the speed: world units per second)
  float max = 4;              // bound the value moves toward and stops at
  float changeByPercent = 2;  // change per step, in percent of the current value

  // Takes the direction from the designer values: increasing when value starts below max
  // (a value equal to max counts as decreasing).
  void InitComponent();
  // One step: value changes by changeByPercent percent of itself, toward max in the
  // direction InitComponent took; on reaching or passing max it becomes max and stops.
  void ChangeValue();

  // Stops the value where it ends: value = max, no further steps.
  void StopActivity();

  bool IsIncrease() const { return isIncrease; }
  bool IsActive() const { return isActive; }

 private:
  bool isIncrease = false;
  bool isActive = true;
};

}  // namespace Bellmoor
