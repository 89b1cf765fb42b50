#pragma once
// Pictures for the interface, drawn by code at the size they are shown: buttons, panels,
// ribbons, progress bars, coin and gem icons and white glyph icons. Every picture leaves a
// small transparent margin for its outline and shadow. Sizes are pixels, clamped to
// [8, PixelImage::MaxSide].
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/nine_slice.h"
#include "engine/render/pixel_image.h"

namespace engine::art {

enum class ButtonColor { Green, Blue, Orange, Red, Grey, Yellow, Purple };
inline constexpr int kButtonColorCount = 7;

struct ButtonPalette {
  Color light, base, dark, outline;
};
ButtonPalette PaletteOf(ButtonColor color);

// A rounded, glossy button with a darker lip below its face; `pressed` sinks the face.
PixelImage Button(int width, int height, ButtonColor color, bool pressed = false);
PixelImage Button(int width, int height, const ButtonPalette& palette, bool pressed = false);

enum class PanelStyle { Light, Dark };
// A rounded panel with a framed border, an outline and a drop shadow.
PixelImage Panel(int width, int height, PanelStyle style = PanelStyle::Light);
// Insets that cut a Panel of this size for DrawNineSlice (its rounded corners, frame and
// shadow stay whole), so one small panel texture serves every panel size.
Insets PanelSlices(int width, int height);
// A title banner with folded ends.
PixelImage Ribbon(int width, int height, Color color);

// A progress bar in two layers: the sunken track, and the glossy fill drawn over it (a
// caller shows a fraction by drawing the fill's left part through a source rectangle).
PixelImage ProgressTrack(int width, int height);
PixelImage ProgressFill(int width, int height, Color color);
// Track and fill composed at a fixed fraction in [0, 1].
PixelImage ProgressBar(int width, int height, float fraction, Color color);

PixelImage Coin(int size);
PixelImage Gem(int size, Color color = Color{0.25f, 0.78f, 1.0f, 1});

enum class Icon {
  Pause,
  Play,
  Close,
  Check,
  Plus,
  Star,
  Home,
  Gear,
  Sound,
  SoundOff,
  Music,
  MusicOff,
  Lock,
  Video,
  ArrowLeft,
  ArrowRight
};
inline constexpr int kIconCount = 16;
// A glyph in `color` with a soft shadow, for placing on buttons.
PixelImage IconImage(Icon icon, int size, Color color = Color::White());
const char* ToString(Icon icon);

}  // namespace engine::art
