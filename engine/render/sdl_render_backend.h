#pragma once
// The drawing shared by the window and the headless back-ends: both draw with an
// SDL_Renderer, into an optional target texture that keeps the frame readable.
//
// Drawing into a software surface also keeps the frame's still layer: the picture after
// the longest run of draws, from the frame's start, that was the same in the last frame (a
// background, a menu's panels). A frame that starts with the same draws is not drawn again
// up to there: the kept picture is copied in and drawing goes on from the first draw that
// differs. Any change of a draw in that run (a texture, place, size, colour, clip, or a
// draw more or less) ends the reuse at that draw, so a frame is always the same as if drawn
// whole.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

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
  // Completes the frame's drawing; a back-end's Present calls it first.
  void FinishFrame();
  // The software surface the renderer draws into, when it does (the still layer is kept
  // for those only).
  virtual SDL_Surface* FrameSurface() const { return nullptr; }
  bool UseFrameTarget();  // draws into an off-screen texture from now on, when supported
  SDL_Texture* FrameTarget() const { return frameTarget_; }

 private:
  struct Prepared {
    SDL_Texture* texture = nullptr;
    TexelCoverage coverage;
  };
  void Warn(const std::string& text);

  // One drawing call of a frame, as it came.
  struct Op {
    enum class Kind : uint8_t { Draw, Fill, Clip } kind = Kind::Draw;
    Texture texture;  // keeps the texture alive (and its pointer unused) while remembered
    TextureDraw draw;
    Rect rect;  // Fill
    Color color;
    BlendMode blend = BlendMode::Alpha;
    std::optional<Rect> clip;  // Clip
  };
  static bool Same(const Op& a, const Op& b);
  // Takes one call: drawn now, or left to the kept layer while the frame matches the last.
  void Submit(Op op);
  void Execute(const Op& op);
  void ExecuteDraw(const Texture& texture, const TextureDraw& draw);
  void ExecuteFill(Rect rect, Color color, BlendMode blend);
  void ExecuteClip(std::optional<Rect> clip);
  void ExecuteClear();
  // The frame stops matching the last one after its first `drawn` calls: makes the frame
  // hold them, and keeps that picture when it is worth keeping.
  void Diverge(size_t drawn);
  // Whether the calls [from, to) of this frame cover at least the screen once.
  bool WorthKeeping(size_t from, size_t to) const;
  void Keep(size_t drawn);
  void RestoreKept();
  // `texture` (its `source` part, or all of it) scaled to `width` x `height`, flipped and
  // multiplied by the colour `mod`, made on first use; a null texture when it cannot be made.
  Prepared Prepare(const Texture& texture, const SDL_Rect* source, int width, int height, Flip flip,
                   uint32_t mod);
  void DropUnusedPrepared();
  // A texture of the given RGBA8 texels, blended and filtered; on a software frame one whose
  // texels stay readable for BlendOntoFrame. Null when it cannot be made.
  SDL_Texture* CreateReadable(const uint8_t* rgba, int width, int height, int pitch);
  // Draws `texture` (its `part`, or all of it) texel for texel at `dst` with opacity `alpha`,
  // straight into the software frame, clipped as the renderer clips; false, having drawn
  // nothing, where that cannot be done here (the renderer then draws it).
  bool BlendOntoFrame(SDL_Texture* texture, const SDL_Rect* part, SDL_Rect dst, uint8_t alpha,
                      BlendMode mode);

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

  // The still layer (software surfaces only).
  bool keepLayers_ = false;  // this frame records its calls
  bool frameOpen_ = false;
  bool deferring_ = false;  // the calls so far match the kept layer and are not drawn yet
  bool diverged_ = true;    // this frame no longer matches the last one
  Color clear_, previousClear_;
  std::vector<Op> current_, previous_;
  size_t matched_ = 0;  // calls of this frame equal to the last frame's first ones
  size_t kept_ = 0;     // the kept picture is the frame after this many of those calls
  std::vector<uint8_t> keptPixels_;
};

}  // namespace engine
