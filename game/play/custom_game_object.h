#pragma once
// The shared base of the run's world objects (blocks and the drill): at set-up it finds the
// scene's tuning ("GameValues") and sound player ("SoundPlayingInterface") and measures its
// own sprite.
#include "engine/core/object.h"
#include "game/play/game_values.h"
#include "game/shell/sound_playing_interface.h"

namespace Bellmoor {

class CustomGameObject : public engine::Component {
 public:
  enum class BorderPoint { Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

  engine::Ref<GameValues> gameValues;
  engine::Ref<SoundPlayingInterface> soundPlayingInterface;
  // World units. width and height are measured from the sprite; the halves are designer
  // values, not derived from them.
  float width = 0;
  float widthHalf = 0;
  float height = 0;
  float heightHalf = 0;

  // GetComponents, then CalculateValues. Derived classes that override it call it first.
  void Start() override;

  // The object's position moved by the half sizes toward a side or a corner.
  engine::Vec2 GetBorderPoint(BorderPoint point) const { return GetBorderPoint(point, false); }
  engine::Vec2 GetBorderPointLocal(BorderPoint point) const { return GetBorderPoint(point, true); }

 protected:
  void GetComponents();
  // Width and height from the bounds of the object's sprite renderer, when it has one.
  void CalculateValues();

 private:
  engine::Vec2 GetBorderPoint(BorderPoint point, bool isLocal) const;
};

}  // namespace Bellmoor
