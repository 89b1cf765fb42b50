/*
 * Turns drawing calls into SDL calls, and on a software surface avoids repeating work the last
 * frame already did. The public draw methods check their input, pack it into an Op and hand it to
 * Submit, which either executes it or leaves it undrawn while the frame still matches the previous
 * one. BeginFrame chooses between the two, Diverge and RestoreKept end the waiting, and
 * FinishFrame settles what is left and makes this frame's calls the ones to match next.
 * Separately, ExecuteDraw takes scaled, flipped or coloured pictures from the cache that Prepare
 * fills. Both mechanisms depend on recorded textures staying alive, because they compare texture
 * pointers.
 */
#include "engine/render/sdl_render_backend.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/software_blend.h"

namespace engine {

namespace {

// Starts at 1 and only counts up, so 0 is never handed out; atomic so that back-ends made on
// different threads still get different ids.
std::atomic<uint64_t> gNextId{1};

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend() : id_(gNextId++) {}

SdlRenderBackend::~SdlRenderBackend() {
  Detach();
}

// Can be called again on an attached back-end, as the old renderer is released first. Each attach
// makes a new alive_ token: id_ stays the same for the object's whole life, so it cannot tell the
// textures of an earlier renderer from those of this one.
void SdlRenderBackend::Attach(SDL_Renderer* renderer, int width, int height) {
  Detach();
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  alive_ = std::make_shared<int>(0);
}

// The order matters: SDL textures must go before the renderer that owns them, and the recorded
// calls release their textures while alive_ still stands. Clearing kept_ makes the old kept pixels
// unusable for a later renderer. A second call finds everything empty or null and does nothing;
// Width and Height go on giving the last size.
void SdlRenderBackend::Detach() {
  for (auto& [key, entry] : prepared_) SDL_DestroyTexture(entry.prepared.texture);
  prepared_.clear();
  current_.clear();
  previous_.clear();
  kept_ = 0;
  frameOpen_ = false;
  alive_.reset();  // textures of this renderer turn inert before SDL frees them
  if (frameTarget_) SDL_DestroyTexture(frameTarget_);
  frameTarget_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

bool SdlRenderBackend::UseFrameTarget() {
  if (!renderer_ || !SDL_RenderTargetSupported(renderer_)) return false;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!target) return false;
  // The old target is given up only once the new one exists, so a failed creation leaves drawing
  // as it was.
  if (frameTarget_) SDL_DestroyTexture(frameTarget_);
  frameTarget_ = target;
  SDL_SetRenderTarget(renderer_, frameTarget_);
  return true;
}

int SdlRenderBackend::Width() const {
  return width_;
}
int SdlRenderBackend::Height() const {
  return height_;
}

void SdlRenderBackend::Warn(const std::string& text) {
  // A wrong texture in a loop would flood the log; the first few say enough.
  if (warnings_ < 3) Log::Warning(text);
  ++warnings_;
}

// Covers the same fields as the key's equality. Multiplying before each field is mixed in makes
// their order count, so 32 x 64 and 64 x 32 normally hash apart.
size_t SdlRenderBackend::PreparedKeyHash::operator()(const PreparedKey& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.width, k.height, static_cast<int>(k.flip),
                static_cast<int>(k.mod)})
    h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

// The least clear texels worth a second copy call to leave out.
constexpr int kSkippedClearTexels = 4096;

// Frames a prepared picture stays cached without being drawn (a tween's passing sizes go).
constexpr uint64_t kPreparedKeepFrames = 120;

// Runs every 60 frames, so a picture goes at the first check more than 120 frames after its last
// use: one last used in frame 60 survives the check at 180 (a difference of exactly 120) and goes
// at 240. Only Prepare refreshes lastFrame, so a picture whose draws are covered by the kept layer
// ages too and is made again when needed.
void SdlRenderBackend::DropUnusedPrepared() {
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    if (frame_ - it->second.lastFrame > kPreparedKeepFrames) {
      SDL_DestroyTexture(it->second.prepared.texture);
      it = prepared_.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns the cached picture for this exact source part, size, flip and colour, marking it as used
// in this frame, or makes it by drawing into a temporary target. A null texture means failure and
// nothing is cached for that key, so the next draw tries again.
SdlRenderBackend::Prepared SdlRenderBackend::Prepare(const Texture& texture, const SDL_Rect* source,
                                                     int width, int height, Flip flip,
                                                     uint32_t mod) {
  SDL_Texture* t = texture.Sdl();
  PreparedKey key{t, -1, -1, -1, -1, width, height, flip, mod};
  if (source) key = {t, source->x, source->y, source->w, source->h, width, height, flip, mod};
  auto it = prepared_.find(key);
  if (it != prepared_.end()) {
    it->second.lastFrame = frame_;
    return it->second.prepared;
  }
  // Scaling comes first, as SDL does it: a scaled and coloured picture is the scaled one,
  // coloured.
  SDL_Texture* from = t;
  const SDL_Rect* part = source;
  const int sw = source ? source->w : texture.Width();
  const int sh = source ? source->h : texture.Height();
  if ((sw != width || sh != height) && (flip != Flip::None || mod != 0xFFFFFF)) {
    // Recurses at most once, since without flip and colour the condition above is false. The plain
    // scaled picture gets its own cache entry: a 64 x 64 icon drawn at 32 x 32 in red and then in
    // blue is scaled once and coloured twice.
    from = Prepare(texture, source, width, height, Flip::None, 0xFFFFFF).texture;
    if (!from) return {};
    // The scaled picture holds just the wanted part, so all of it is copied from here on.
    part = nullptr;
  }
  SDL_Texture* made =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!made) return {};
  // The picture's own pixels, alpha included, filtered to the new size, flipped and
  // coloured: no opacity, no blend.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  // This can run in the middle of a frame, so the target and clip in force are noted here and put
  // back before any of the returns below.
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, made);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  // Each cast keeps the lowest byte: 0xFF8000 gives red 0xFF, green 0x80 and blue 0x00.
  SDL_SetTextureColorMod(from, static_cast<uint8_t>(mod >> 16), static_cast<uint8_t>(mod >> 8),
                         static_cast<uint8_t>(mod));
  SDL_SetTextureAlphaMod(from, 255);
  // Without blending each texel is overwritten, so the undefined contents of the new target cannot
  // show through.
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_Rect whole{0, 0, width, height};
  const SDL_RendererFlip sdlFlip =
      static_cast<SDL_RendererFlip>(((static_cast<int>(flip) & 1) ? SDL_FLIP_HORIZONTAL : 0) |
                                    ((static_cast<int>(flip) & 2) ? SDL_FLIP_VERTICAL : 0));
  int copied = flip == Flip::None
                   ? SDL_RenderCopy(renderer_, from, part, &whole)
                   : SDL_RenderCopyEx(renderer_, from, part, &whole, 0, nullptr, sdlFlip);
  // Which of it is fully opaque (copied without blending) or fully clear (skipped).
  TexelCoverage coverage;
  SDL_Texture* readable = nullptr;
  if (copied == 0) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Reads the current target, so it has to come before the previous one is restored. If the read
    // fails, the picture is still used, straight from the target texture and without coverage
    // found for it.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) == 0) {
      coverage = TexelCoverage::Of(pixels.data(), width, height, width * 4);
      // Kept in a texture whose texels a faded copy can read (a target's cannot be).
      readable = CreateReadable(pixels.data(), width, height, width * 4);
    }
  }
  SDL_SetRenderTarget(renderer_, previous);
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
  if (copied != 0) {
    SDL_DestroyTexture(made);
    return {};
  }
  if (readable) {
    SDL_DestroyTexture(made);
    made = readable;
  }
  const Prepared prepared{made, coverage};
  // Inserted by key and not through `it`: the recursive call may have added an entry and rehashed
  // the map, which invalidates iterators.
  prepared_.emplace(key, PreparedEntry{texture, prepared, frame_});
  return prepared;
}

// Decides how this frame will be drawn. It may wait on the kept picture only if it records its
// calls, starts from the same clear colour as the last one and a picture is kept; then even the
// clear is put off, since the kept pixels include it. With another clear colour the kept picture
// is dropped and the frame is drawn directly, though still recorded for the next one to match.
void SdlRenderBackend::BeginFrame(Color clear) {
  // Has to come before the state below is reset, as it still needs the last frame's calls and
  // clear colour.
  FinishFrame();  // a frame left without Present ends here
  drawCalls_ = 0;
  if (++frame_ % 60 == 0) DropUnusedPrepared();
  opaqueFrame_ = Byte(clear.a) == 255;
  if (!renderer_) return;
  frameOpen_ = true;
  // Keeping a layer means copying the surface's pixels, so a frame that goes into a target texture
  // is left out.
  keepLayers_ = cachePictures_ && FrameSurface() && !frameTarget_;
  clear_ = clear;
  current_.clear();
  matched_ = 0;
  const bool sameStart = keepLayers_ && clear == previousClear_;
  if (!sameStart) kept_ = 0;
  diverged_ = !sameStart;
  deferring_ = sameStart && kept_ > 0;
  if (!deferring_) ExecuteClear();
}

// Also rebinds the frame target and removes the clip, so no clip from the last frame carries over
// into this one.
void SdlRenderBackend::ExecuteClear() {
  if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), Byte(clear_.a));
  SDL_RenderClear(renderer_);
}

// Does its work once per frame, because frameOpen_ is cleared first; BeginFrame can therefore call
// it again after a Present.
void SdlRenderBackend::FinishFrame() {
  if (!frameOpen_) return;
  frameOpen_ = false;
  if (!keepLayers_) return;
  // No call differed, so the frame equals the last one or is a shorter beginning of it. If 40
  // calls are kept and only 30 came, nothing has been drawn yet and this draws those 30.
  if (!diverged_) Diverge(current_.size());
  previous_.swap(current_);
  current_.clear();
  previousClear_ = clear_;
}

// Compares exactly, floats included. A new field that changes the pixels has to be compared here
// as well, or a change in it would go unnoticed and the old picture would be shown. Texture
// pointers can stand for textures because both recorded calls hold theirs alive.
bool SdlRenderBackend::Same(const Op& a, const Op& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Op::Kind::Draw:
      return a.texture.Sdl() == b.texture.Sdl() && a.draw.dest == b.draw.dest &&
             a.draw.source == b.draw.source && a.draw.angle == b.draw.angle &&
             a.draw.pivot == b.draw.pivot && a.draw.flip == b.draw.flip &&
             a.draw.tint == b.draw.tint && a.draw.blend == b.draw.blend;
    case Op::Kind::Fill:
      return a.rect == b.rect && a.color == b.color && a.blend == b.blend;
    case Op::Kind::Clip:
      return a.clip == b.clip;
  }
  return false;
}

// Say the last frame was A B C D with two calls kept, and this one is A B C E. A and B are not
// drawn; at B matched_ reaches kept_ and the picture is copied in. C matches and is drawn
// normally. E differs, so Diverge(3) may extend the kept picture to include C before E is drawn.
void SdlRenderBackend::Submit(Op op) {
  if (!keepLayers_ || !frameOpen_) {
    Execute(op);
    return;
  }
  current_.push_back(std::move(op));
  const Op& o = current_.back();
  if (!diverged_) {
    if (matched_ < previous_.size() && Same(o, previous_[matched_])) {
      ++matched_;
      if (deferring_) {
        if (matched_ == kept_) RestoreKept();
        return;
      }
      Execute(o);
      return;
    }
    // The differing call is already recorded but not drawn, hence one less than the size. It must
    // be drawn only after this, or it would end up in the kept picture.
    Diverge(current_.size() - 1);
  }
  Execute(o);
}

void SdlRenderBackend::Execute(const Op& op) {
  switch (op.kind) {
    case Op::Kind::Draw:
      ExecuteDraw(op.texture, op.draw);
      break;
    case Op::Kind::Fill:
      ExecuteFill(op.rect, op.color, op.blend);
      break;
    case Op::Kind::Clip:
      ExecuteClip(op.clip);
      break;
  }
}

// Must run when exactly the first `drawn` calls belong in the frame, because Keep copies the
// surface as it stands. After it, each further call of the frame is drawn as it comes.
void SdlRenderBackend::Diverge(size_t drawn) {
  diverged_ = true;
  if (deferring_) {
    // The kept picture is of a longer run than this frame shares: draw the shared part.
    deferring_ = false;
    kept_ = 0;
    ExecuteClear();
    for (size_t i = 0; i < drawn; ++i) Execute(current_[i]);
    if (WorthKeeping(0, drawn)) Keep(drawn);
  } else if (drawn > kept_ && WorthKeeping(kept_, drawn)) {
    Keep(drawn);
  }
}

// Adds up the requested sizes without subtracting overlaps or what the clip cuts off, so it
// estimates cost, not real coverage. On an 800 x 600 frame the sum must reach 480000, which one
// full-screen background does. A wrong estimate costs time but never changes the picture.
bool SdlRenderBackend::WorthKeeping(size_t from, size_t to) const {
  // Copying the kept picture in costs about one opaque copy of the screen.
  float area = 0;
  for (size_t i = from; i < to && i < current_.size(); ++i) {
    const Op& op = current_[i];
    if (op.kind == Op::Kind::Draw) area += std::abs(op.draw.dest.width * op.draw.dest.height);
    if (op.kind == Op::Kind::Fill) area += std::abs(op.rect.width * op.rect.height);
  }
  return area >= static_cast<float>(width_) * static_cast<float>(height_);
}

void SdlRenderBackend::Keep(size_t drawn) {
  SDL_Surface* surface = FrameSurface();
  if (!surface) return;
  // SDL may still hold draws in its queue; without the flush they would be missing from the copied
  // pixels.
  SDL_RenderFlush(renderer_);
  const size_t bytes = static_cast<size_t>(surface->pitch) * surface->h;
  keptPixels_.resize(bytes);
  std::memcpy(keptPixels_.data(), surface->pixels, bytes);
  kept_ = drawn;
}

// Called when the frame has matched all the kept calls. The pixels replace the whole surface, so
// no clear is needed, but the renderer's clip is not part of them and has to be rebuilt from the
// last recorded clip call, or removed if there was none.
void SdlRenderBackend::RestoreKept() {
  deferring_ = false;
  SDL_Surface* surface = FrameSurface();
  const size_t bytes = surface ? static_cast<size_t>(surface->pitch) * surface->h : 0;
  if (!surface || keptPixels_.size() != bytes) {
    // Cannot happen while the surface stays; drawing the run again is always right.
    kept_ = 0;
    ExecuteClear();
    for (size_t i = 0; i < matched_; ++i) Execute(current_[i]);
    return;
  }
  // Carries out anything still queued first, so that it cannot land on top of the restored picture
  // later.
  SDL_RenderFlush(renderer_);
  std::memcpy(surface->pixels, keptPixels_.data(), bytes);
  // The clip the skipped calls left.
  std::optional<Rect> clip;
  for (size_t i = 0; i < matched_; ++i)
    if (current_[i].kind == Op::Kind::Clip) clip = current_[i].clip;
  ExecuteClip(clip);
}

// Empty textures and fully transparent tints are dropped silently, before the owner check, and are
// neither logged nor counted.
void SdlRenderBackend::DrawTexture(const Texture& texture, const TextureDraw& draw) {
  if (!renderer_ || draw.tint.a <= 0) return;
  if (!texture.Sdl()) return;
  if (texture.OwnerId() != id_) {
    Warn("DrawTexture: the texture belongs to another render back-end");
    return;
  }
  if (drawLog_) drawLog_->push_back(draw.dest);
  // Counted when requested, so the count includes draws that the kept layer later saves.
  ++drawCalls_;
  Op op;
  op.texture = texture;
  op.draw = draw;
  Submit(std::move(op));
}

// Tries the cheapest way first: a copy on whole pixels, from the cache where one applies and
// blended by BlendOntoFrame where possible. Rotated pictures, flipped ones without the cache, and
// flipped ones whose preparation failed go to the general SDL call at the end.
void SdlRenderBackend::ExecuteDraw(const Texture& texture, const TextureDraw& draw) {
  SDL_Texture* t = texture.Sdl();
  if (!t) return;
  SDL_Rect src;
  if (draw.source) {
    src = {static_cast<int>(std::lround(draw.source->x)),
           static_cast<int>(std::lround(draw.source->y)),
           static_cast<int>(std::lround(draw.source->width)),
           static_cast<int>(std::lround(draw.source->height))};
  }
  // Whole turns count as unrotated: 0, 360 and -720 all leave no remainder.
  const bool turned = std::fmod(draw.angle, 360.0f) != 0;
  // Unrotated and unflipped: the plain copy path, at the picture's own size. On the software
  // renderer an unrotated picture is first prepared at its drawn size, flip and colour.
  if (!turned && (draw.flip == Flip::None || cachePictures_)) {
    // Whole pixels as SDL's software renderer takes them from a float rectangle.
    SDL_Rect dst{static_cast<int>(draw.dest.x), static_cast<int>(draw.dest.y),
                 static_cast<int>(draw.dest.width), static_cast<int>(draw.dest.height)};
    // Sizes are cut to whole pixels, so a width of 0.9 becomes 0 and draws nothing; negative sizes
    // end here too.
    if (dst.w <= 0 || dst.h <= 0) return;
    const int sw = draw.source ? src.w : texture.Width();
    const int sh = draw.source ? src.h : texture.Height();
    SDL_Texture* drawn = t;
    const SDL_Rect* part = draw.source ? &src : nullptr;
    TexelCoverage coverage = texture.Coverage();
    uint8_t r = Byte(draw.tint.r), g = Byte(draw.tint.g), b = Byte(draw.tint.b);
    const uint32_t mod = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    if (cachePictures_ &&
        (sw != dst.w || sh != dst.h || draw.flip != Flip::None || mod != 0xFFFFFF)) {
      const Prepared prepared = Prepare(texture, part, dst.w, dst.h, draw.flip, mod);
      if (prepared.texture) {
        drawn = prepared.texture;
        part = nullptr;
        coverage = prepared.coverage;
        // The colour is already in the prepared picture; applying it again would tint it twice.
        r = g = b = 255;
      } else if (draw.flip != Flip::None) {
        // A plain copy cannot flip. An unflipped picture that could not be prepared stays with its
        // own texture and lets SDL scale and colour it.
        drawn = nullptr;  // drawn below, by the general path
      }
    }
    if (drawn) {
      const uint8_t alpha = Byte(draw.tint.a);
      // An opaque picture drawn fully opaque over an opaque frame covers what is under it.
      const bool cover = cachePictures_ && coverage.opaque && alpha == 255 &&
                         draw.blend == BlendMode::Alpha && opaqueFrame_ &&
                         SDL_GetRenderTarget(renderer_) == frameTarget_;
      // A prepared picture already has the drawn size, so only an original has to be compared.
      const bool texelForTexel = drawn != t || (sw == dst.w && sh == dst.h);
      SDL_SetTextureColorMod(drawn, r, g, b);
      SDL_SetTextureAlphaMod(drawn, alpha);
      SDL_SetTextureBlendMode(drawn, cover ? SDL_BLENDMODE_NONE : ToSdl(draw.blend));
      // A faded or added copy texel for texel is blended here: SDL's software path for
      // those is its slow general one.
      const bool blendHere = cachePictures_ && (alpha < 255 || draw.blend == BlendMode::Additive) &&
                             r == 255 && g == 255 && b == 255 && texelForTexel;
      auto copy = [&](const SDL_Rect* from, const SDL_Rect& to) {
        // BlendOntoFrame returns false only when it has drawn nothing, so SDL's copy never adds a
        // second layer.
        if (!blendHere || !BlendOntoFrame(drawn, from, to, alpha, draw.blend))
          SDL_RenderCopy(renderer_, drawn, from, &to);
      };
      // A wide band of clear rows in a picture copied texel for texel is left out: it
      // changes nothing under it, whatever the blend.
      const bool whole = !part && texelForTexel;
      // For a picture 256 wide, 20 clear rows make 5120 texels and are skipped, while 10 rows make
      // 2560 and are not worth a second copy. If the 20 rows start at row 30 of 100, rows 0 to 29
      // and 50 to 99 are copied.
      if (cachePictures_ && whole && coverage.clearRows * dst.w >= kSkippedClearTexels) {
        const int below = coverage.clearTop + coverage.clearRows;
        const SDL_Rect above{0, 0, dst.w, coverage.clearTop};
        const SDL_Rect rest{0, below, dst.w, dst.h - below};
        for (const SDL_Rect& piece : {above, rest}) {
          // A clear band at the top or bottom edge leaves one of the pieces empty.
          if (piece.h <= 0) continue;
          copy(&piece, {dst.x, dst.y + piece.y, piece.w, piece.h});
        }
        return;
      }
      copy(part, dst);
      return;
    }
  }
  // SDL keeps these settings on the texture between draws, so each draw sets all of them and
  // relies on none left by an earlier one.
  SDL_SetTextureColorMod(t, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
  SDL_SetTextureAlphaMod(t, Byte(draw.tint.a));
  SDL_SetTextureBlendMode(t, ToSdl(draw.blend));
  SDL_FRect dst{draw.dest.x, draw.dest.y, draw.dest.width, draw.dest.height};
  SDL_FPoint centre;
  if (draw.pivot) centre = {draw.pivot->x, draw.pivot->y};
  // Bit 1 flips horizontally and bit 2 vertically, so 3 does both.
  SDL_RendererFlip flip =
      static_cast<SDL_RendererFlip>(((static_cast<int>(draw.flip) & 1) ? SDL_FLIP_HORIZONTAL : 0) |
                                    ((static_cast<int>(draw.flip) & 2) ? SDL_FLIP_VERTICAL : 0));
  SDL_RenderCopyExF(renderer_, t, draw.source ? &src : nullptr, &dst, draw.angle,
                    draw.pivot ? &centre : nullptr, flip);
}

void SdlRenderBackend::FillRect(Rect rect, Color color, BlendMode blend) {
  if (!renderer_) return;
  ++drawCalls_;
  Op op;
  op.kind = Op::Kind::Fill;
  op.rect = rect;
  op.color = color;
  op.blend = blend;
  Submit(std::move(op));
}

void SdlRenderBackend::ExecuteFill(Rect rect, Color color, BlendMode blend) {
  // An opaque colour put over anything is that colour: filled without blending, the same
  // pixels, which SDL's software renderer fills many times faster.
  const bool opaque = blend == BlendMode::Alpha && Byte(color.a) == 255;
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : ToSdl(blend));
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
}

// The border lies inside the rectangle and is at most half the shorter side thick: 100 x 40 with
// thickness 30 uses 20, and the side strips get height 0. The sides stop short of the top and
// bottom strips, so a translucent colour is not blended twice at the corners. Counts as four draw
// calls.
void SdlRenderBackend::DrawRect(Rect rect, Color color, float thickness) {
  float t = std::min(thickness, std::min(rect.width, rect.height) / 2);
  if (t <= 0) return;
  FillRect({rect.x, rect.y, rect.width, t}, color, BlendMode::Alpha);
  FillRect({rect.x, rect.y + rect.height - t, rect.width, t}, color, BlendMode::Alpha);
  FillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color, BlendMode::Alpha);
  FillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, color, BlendMode::Alpha);
}

// Recorded like a draw, since it changes how later calls look, but not counted as a draw call.
void SdlRenderBackend::SetClip(std::optional<Rect> clip) {
  if (!renderer_) return;
  Op op;
  op.kind = Op::Kind::Clip;
  op.clip = clip;
  Submit(std::move(op));
}

void SdlRenderBackend::ExecuteClip(std::optional<Rect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounds the edges and not the size, so clips that share an edge meet without gap or overlap: x
  // 10.4 with width 5.2 runs from 10 to 16.
  int x0 = static_cast<int>(std::lround(clip->x));
  int y0 = static_cast<int>(std::lround(clip->y));
  int x1 = static_cast<int>(std::lround(clip->x + clip->width));
  int y1 = static_cast<int>(std::lround(clip->y + clip->height));
  // SDL treats an empty clip rectangle as "no clip"; a one-pixel clip off screen clips all.
  SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRenderBackend::CreateReadable(const uint8_t* rgba, int width, int height,
                                              int pitch) {
  // On a software frame a streaming texture is the renderer's own surface, locked in place.
  const int access = FrameSurface() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (!t) return nullptr;
  // SDL copies the texels, so the caller's buffer is not needed after this.
  SDL_UpdateTexture(t, nullptr, rgba, pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

bool SdlRenderBackend::BlendOntoFrame(SDL_Texture* texture, const SDL_Rect* part, SDL_Rect dst,
                                      uint8_t alpha, BlendMode mode) {
  SDL_Surface* frame = FrameSurface();
  if (!frame || frame->format->format != SDL_PIXELFORMAT_RGBA32 ||
      SDL_GetRenderTarget(renderer_) != nullptr) {
    return false;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect src = part ? *part : SDL_Rect{0, 0, tw, th};
  // Texels are read directly and without scaling, so the sizes must match and the part must lie
  // wholly inside the texture.
  if (src.w != dst.w || src.h != dst.h || src.x < 0 || src.y < 0 || src.x + src.w > tw ||
      src.y + src.h > th) {
    return false;
  }
  SDL_Rect bounds{0, 0, frame->w, frame->h};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    // Nothing is visible, so the draw counts as done; returning false would only make SDL repeat
    // it for nothing.
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
  }
  SDL_Rect visible;
  if (!SDL_IntersectRect(&dst, &bounds, &visible)) return true;
  // Earlier queued draws have to reach the surface before this picture is blended over them.
  SDL_RenderFlush(renderer_);
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return false;
  // Skips the texels that the clip or the frame's edge cut off: with dst.x at -5 and the visible
  // part starting at 0, reading starts 5 texels into each row.
  const uint8_t* from = static_cast<const uint8_t*>(texels) +
                        static_cast<ptrdiff_t>(src.y + visible.y - dst.y) * pitch +
                        static_cast<ptrdiff_t>(src.x + visible.x - dst.x) * 4;
  uint8_t* to = static_cast<uint8_t*>(frame->pixels) +
                static_cast<ptrdiff_t>(visible.y) * frame->pitch +
                static_cast<ptrdiff_t>(visible.x) * 4;
  BlendFaded(from, pitch, to, frame->pitch, visible.w, visible.h, alpha, mode);
  SDL_UnlockTexture(texture);
  return true;
}

Texture SdlRenderBackend::CreateTexture(const PixelImage& image) {
  if (!renderer_ || image.Empty()) return {};
  SDL_Texture* t = CreateReadable(image.Data(), image.Width(), image.Height(), image.Pitch());
  if (!t) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return {};
  }
  return Texture::Adopt(
      t, image.Width(), image.Height(), id_, alive_,
      TexelCoverage::Of(image.Data(), image.Width(), image.Height(), image.Pitch()));
}

// The surface stays the caller's. SDL makes a static texture here, which cannot be locked, so
// BlendOntoFrame leaves faded copies of it to SDL; its texels are not examined, so no coverage is
// passed on.
Texture SdlRenderBackend::CreateTexture(SDL_Surface* surface) {
  if (!renderer_ || !surface) return {};
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return Texture::Adopt(t, surface->w, surface->h, id_, alive_);
}

PixelImage SdlRenderBackend::ReadPixels() {
  if (!renderer_) return {};
  // Calls left to the kept layer are drawn now; the frame goes on drawing directly.
  if (frameOpen_ && keepLayers_ && !diverged_) Diverge(current_.size());
  PixelImage image(width_, height_);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
  // Reads whichever target is bound, which is why the frame target is set above and the earlier
  // one is put back on failure as well.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(),
                           image.Pitch()) != 0) {
    Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
    image = {};
  }
  if (frameTarget_) SDL_SetRenderTarget(renderer_, previous);
  return image;
}

}  // namespace engine
