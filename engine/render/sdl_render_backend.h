#pragma once
// The drawing shared by the window and the headless back-ends: both draw with an
// SDL_Renderer, into an optional target texture that keeps the frame readable.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class SdlRenderBackend : public RenderBackend {
 public:
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  int Width() const override;
  int Height() const override;
  uint64_t Id() const override { return id_; }

  void BeginFrame(Color clear) override;
  void DrawTexture(const Texture& texture, const TextureDraw& draw) override;
  void FillRect(Rect rect, Color color, BlendMode blend = BlendMode::Alpha) override;
  void DrawRect(Rect rect, Color color, float thickness = 1) override;
  void SetClip(std::optional<Rect> clip) override;
  int DrawCallCount() const override { return drawCalls_; }

  Texture CreateTexture(const PixelImage& image) override;
  Texture CreateTexture(SDL_Surface* surface) override;
  PixelImage ReadPixels() override;

  SDL_Renderer* GetRenderer() const { return renderer_; }
  // From now on appends the destination of every texture draw to `log` (null stops), so a
  // measurement can replay a frame's draws elsewhere. `log` must outlive the recording.
  void RecordDraws(std::vector<Rect>* log) { drawLog_ = log; }
  // Software drawing: an unrotated picture drawn at another size than its own, flipped or
  // coloured is prepared once into a cached texture of the drawn size, flip and colour,
  // then copied; a fully opaque one is copied without blending. The cache drops pictures
  // unused for a while. (A GPU does all that for free: the window back-end draws directly.)
  // Off, every call is drawn as it comes: the reference the cached drawing must match.
  void SetCachePictures(bool on) { cachePictures_ = on; }
  bool CachesPictures() const { return cachePictures_; }

 protected:
  SdlRenderBackend();
  // Takes ownership of `renderer`, whose output is `width` x `height` pixels.
  void Attach(SDL_Renderer* renderer, int width, int height);
  // Destroys the renderer (and with it every texture it made).
  void Detach();
  bool UseFrameTarget();  // draws into an off-screen texture from now on, when supported
  SDL_Texture* FrameTarget() const { return frameTarget_; }

 private:
  struct Prepared {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };
  void Warn(const std::string& text);
  // `texture` (its `source` part, or all of it) scaled to `width` x `height`, flipped and
  // multiplied by the colour `mod`, made on first use; a null texture when it cannot be made.
  Prepared Prepare(const Texture& texture, const SDL_Rect* source, int width, int height, Flip flip,
                   uint32_t mod);
  void DropUnusedPrepared();

  struct PreparedKey {
    SDL_Texture* texture;
    int sx, sy, sw, sh;  // the source part (all -1 for the whole texture)
    int width, height;
    Flip flip;
    uint32_t mod;  // 0xRRGGBB
    bool operator==(const PreparedKey&) const = default;
  };
  struct PreparedKeyHash {
    size_t operator()(const PreparedKey& k) const;
  };
  struct PreparedEntry {
    Texture source;  // keeps the source alive, so its pointer is not reused while cached
    Prepared prepared;
    uint64_t lastFrame = 0;
  };
  std::unordered_map<PreparedKey, PreparedEntry, PreparedKeyHash> prepared_;
  bool cachePictures_ = false;
  bool opaqueFrame_ = true;  // the frame was cleared to an opaque colour
  uint64_t frame_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTarget_ = nullptr;
  std::shared_ptr<int> alive_;
  uint64_t id_;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
  int warnings_ = 0;
  std::vector<Rect>* drawLog_ = nullptr;
};

}  // namespace engine
