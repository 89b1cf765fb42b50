#pragma once
// Sprites of the interface art kit (engine/render/ui_art.h), keyed by what they show so each
// picture is drawn once per size. Sizes are pixels of the picture and its natural size in
// canvas units.
#include "engine/render/ui_art.h"
#include "engine/ui/ui_sprite.h"

namespace engine::ui {

UiSprite ButtonSprite(art::ButtonColor color, int width, int height, bool pressed = false);
UiSprite PanelSprite(art::PanelStyle style, int width, int height);
UiSprite RibbonSprite(Color color, int width, int height);
UiSprite ProgressTrackSprite(int width, int height);
UiSprite ProgressFillSprite(Color color, int width, int height);
UiSprite CoinSprite(int size);
UiSprite GemSprite(int size, Color color = Color{0.25f, 0.78f, 1.0f, 1});
UiSprite IconSprite(art::Icon icon, int size, Color color = Color::White());

}  // namespace engine::ui
