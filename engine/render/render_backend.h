#pragma once
// The drawing back-end behind everything the game shows: a window for a player, or an
// off-screen surface for tests and CI. Coordinates are output pixels, origin top-left,
// y down. A frame is BeginFrame, draws, Present; the frame stays readable after Present.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"
#include "engine/render/texture.h"

union SDL_Event;
struct SDL_Surface;

namespace engine {

// The screen the game is laid out for (portrait 9:16) and the default window size.
inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;
inline constexpr int kDefaultWindowWidth = 450;
inline constexpr int kDefaultWindowHeight = 800;

enum class Flip : uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
enum class BlendMode : uint8_t { Alpha, Additive };

// One textured quad.
struct TextureDraw {
  Rect dest;                   // output pixels
  std::optional<Rect> source;  // texels; the whole texture when empty
  float angle = 0;             // degrees, clockwise on screen
  std::optional<Vec2> pivot;   // rotation centre from dest's top-left; dest's centre if empty
  Flip flip = Flip::None;
  Color tint = Color::White();  // multiplies the texture's colour; alpha is the opacity
  BlendMode blend = BlendMode::Alpha;

  // The whole texture into `dest`, untinted (set the other fields after).
  static TextureDraw To(Rect dest) {
    TextureDraw d;
    d.dest = dest;
    return d;
  }
};

class RenderBackend {
 public:
  using EventHandler = std::function<void(const SDL_Event&)>;

  virtual ~RenderBackend() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool IsHeadless() const = 0;
  // Identifies this back-end; textures remember the back-end that made them.
  virtual uint64_t Id() const = 0;

  // Starts a frame: clears to `clear`, resets the clip and the draw counter.
  virtual void BeginFrame(Color clear) = 0;
  // A texture of another back-end, or an empty one, draws nothing (logged once).
  virtual void DrawTexture(const Texture& texture, const TextureDraw& draw) = 0;
  virtual void FillRect(Rect rect, Color color, BlendMode blend = BlendMode::Alpha) = 0;
  // The outline of `rect`, `thickness` pixels wide, inside it.
  virtual void DrawRect(Rect rect, Color color, float thickness = 1) = 0;
  // Restricts drawing to `clip` (output pixels, rounded) until changed; nullopt lifts it.
  virtual void SetClip(std::optional<Rect> clip) = 0;
  virtual void Present() = 0;
  // Draw calls made since BeginFrame.
  virtual int DrawCallCount() const = 0;

  // Textures for this back-end. Failures are logged and give an empty texture.
  virtual Texture CreateTexture(const PixelImage& image) = 0;
  virtual Texture CreateTexture(SDL_Surface* surface) = 0;  // the surface is not taken

  // The current frame as RGBA pixels (the last presented frame after Present).
  virtual PixelImage ReadPixels() = 0;
  // Writes the current frame to a PNG file; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);

  // Forwards every pending raw SDL event to `handler` (a window; headless has none).
  virtual void PollEvents(const EventHandler& handler) = 0;
};

}  // namespace engine
