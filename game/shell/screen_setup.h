#pragma once
// The per-device screen set-up. SettingsInit classifies the device by the shape of the
// screen's safe area, stores the class under "_deviceType", sets the frame rate and can wipe
// the settings store; ImageDeviceManagerUI picks a picture by that class and
// CanvasScalerByScreenSize keeps a canvas's reference resolution in step with the screen.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace Bellmoor {

struct SettingsGlobal {
  enum class DeviceType : int { iPad = 0, iPhoneClassic = 1, iPhoneModern = 2 };
  static constexpr const char* kDeviceTypeKey = "_deviceType";

  // The stored class; a missing entry reads as iPad. A stored value outside the enum is
  // returned as it is (readers treat it as unknown).
  static DeviceType GetCurrentDeviceType();
  // The class of a screen (or safe area) of `width` x `height`, in either orientation.
  static DeviceType Classify(float width, float height);
};

class SettingsInit : public engine::Component {
 public:
  int targetFrameRate = 300;
  bool cleanAllValues = false;  // wipe the whole settings store at creation

  // At creation: the optional wipe, the device class of the current safe area (stored and
  // flushed), then the frame rate with vertical sync on.
  void Awake() override;

 private:
  void ClearAll();
};

// Picks the sprite of its object's image by the stored device class.
class ImageDeviceManagerUI : public engine::Component {
 public:
  engine::UiSprite spriteIPhoneClassic;
  engine::UiSprite spriteIPhoneModern;
  engine::UiSprite spriteIPad;

  void Start() override;

 private:
  engine::Ref<engine::Image> image;
};

// Keeps the reference resolution of the canvas on its object at the main camera's pixel
// size, with optional fixed sides and percentages, at creation and every frame.
class CanvasScalerByScreenSize : public engine::Component {
 public:
  engine::Vec2 resolution;
  bool isFixWidth = false;
  float fixedWidth = 1125;
  bool isFixHeight = true;
  float fixedHeight = 2436;
  bool percentWidth = true;
  float percentWidthValue = 100;
  bool percentHeight = true;
  float percentHeightValue = 100;

  void Awake() override;
  void Update() override;

 private:
  void Apply();
  engine::Ref<engine::Canvas> canvasScaler;
};

}  // namespace Bellmoor
