/*
 * Stores a device class at start-up, picks pictures by it and sizes canvases. The class travels
 * through the settings store: SettingsInit writes it in Awake and ImageDeviceManagerUI reads it in
 * Start, so the writer has to wake before the reader starts. The canvas scaler does not use the
 * class and works from the camera or screen size.
 */
#include "game/shell/screen_setup.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Bellmoor {

// SettingsGlobal

SettingsGlobal::DeviceType SettingsGlobal::GetCurrentDeviceType() {
  return static_cast<DeviceType>(engine::PlayerPrefs::GetInt(kDeviceTypeKey, 0));
}

SettingsGlobal::DeviceType SettingsGlobal::Classify(float width, float height) {
  // The negated tests also catch NaN, and zero or negative sides never reach the division.
  if (!(width > 0) || !(height > 0)) return DeviceType::iPad;
  // Long side over short side, so rotation does not matter: 1536 x 2048 gives 1.33 (iPad), 750 x
  // 1334 gives 1.78 (iPhoneClassic) and 1125 x 2436 gives 2.17 (iPhoneModern).
  const float ratio = height > width ? height / width : width / height;
  if (ratio <= 1.5f) return DeviceType::iPad;
  if (static_cast<double>(ratio) <= 1.8) return DeviceType::iPhoneClassic;
  return DeviceType::iPhoneModern;
}

// SettingsInit

void SettingsInit::Awake() {
  // The wipe comes first; run later, it would delete the device class stored below.
  ClearAll();
  const engine::Rect area = engine::Screen::SafeArea();
  const auto type = SettingsGlobal::Classify(area.width, area.height);
  engine::PlayerPrefs::SetInt(SettingsGlobal::kDeviceTypeKey, static_cast<int>(type));
  try {
    engine::PlayerPrefs::Save();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SettingsInit: the settings could not be saved: ") + e.what());
  }
  engine::Application::SetTargetFrameRate(targetFrameRate);
  engine::Application::SetVSyncCount(1);
}

void SettingsInit::ClearAll() {
  if (cleanAllValues) engine::PlayerPrefs::DeleteAll();
}

// ImageDeviceManagerUI

void ImageDeviceManagerUI::Start() {
  image = GetComponent<engine::Image>();
  engine::Image* target = image.Get();
  if (!target) return;
  // There is no default case, so an unknown stored value leaves the image's present sprite.
  switch (SettingsGlobal::GetCurrentDeviceType()) {
    case SettingsGlobal::DeviceType::iPad:
      target->SetSprite(spriteIPad);
      break;
    case SettingsGlobal::DeviceType::iPhoneClassic:
      target->SetSprite(spriteIPhoneClassic);
      break;
    case SettingsGlobal::DeviceType::iPhoneModern:
      target->SetSprite(spriteIPhoneModern);
      break;
  }
}

// CanvasScalerByScreenSize

void CanvasScalerByScreenSize::Awake() {
  canvasScaler = GetComponent<engine::Canvas>();
  Apply();
}

void CanvasScalerByScreenSize::Update() {
  Apply();
}

void CanvasScalerByScreenSize::Apply() {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::GameObject* cameraObject = runtime ? runtime->Find("Main Camera") : nullptr;
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  float w = static_cast<float>(camera ? camera->PixelWidth() : engine::Screen::Width());
  float h = static_cast<float>(camera ? camera->PixelHeight() : engine::Screen::Height());
  // Fixed sides replace the measured ones before the percentages apply, so a fixed height of 2436
  // at 50 percent gives 1218.
  if (isFixWidth) w = fixedWidth;
  if (isFixHeight) h = fixedHeight;
  if (percentWidth) w = w / 100 * percentWidthValue;
  if (percentHeight) h = h / 100 * percentHeightValue;
  resolution = {w, h};
  if (engine::Canvas* canvas = canvasScaler.Get()) canvas->referenceResolution = resolution;
}

}  // namespace Bellmoor
