#include "engine/render/sdl_render_backend.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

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

void SdlRenderBackend::Attach(SDL_Renderer* renderer, int width, int height) {
  Detach();
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  alive_ = std::make_shared<int>(0);
}

void SdlRenderBackend::Detach() {
  for (auto& [key, entry] : scaled_) SDL_DestroyTexture(entry.scaled);
  scaled_.clear();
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

size_t SdlRenderBackend::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

// Frames a scaled picture stays cached without being drawn (a tween's passing sizes go).
constexpr uint64_t kScaledKeepFrames = 120;

void SdlRenderBackend::DropUnusedScaled() {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (frame_ - it->second.lastFrame > kScaledKeepFrames) {
      SDL_DestroyTexture(it->second.scaled);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SdlRenderBackend::Scaled(const Texture& texture, const SDL_Rect* source, int width,
                                      int height) {
  SDL_Texture* t = texture.Sdl();
  ScaledKey key{t, -1, -1, -1, -1, width, height};
  if (source) key = {t, source->x, source->y, source->w, source->h, width, height};
  auto it = scaled_.find(key);
  if (it != scaled_.end()) {
    it->second.lastFrame = frame_;
    return it->second.scaled;
  }
  SDL_Texture* scaled =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!scaled) return nullptr;
  // The picture's own pixels, alpha included, filtered to the new size: no tint, no blend.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, scaled);
  SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_Rect whole{0, 0, width, height};
  const int copied = SDL_RenderCopy(renderer_, t, source, &whole);
  SDL_SetRenderTarget(renderer_, previous);
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
  if (copied != 0) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  scaled_.emplace(key, ScaledEntry{texture, scaled, frame_});
  return scaled;
}

void SdlRenderBackend::BeginFrame(Color clear) {
  drawCalls_ = 0;
  if (++frame_ % 60 == 0) DropUnusedScaled();
  if (!renderer_) return;
  if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::DrawTexture(const Texture& texture, const TextureDraw& draw) {
  if (!renderer_ || draw.tint.a <= 0) return;
  SDL_Texture* t = texture.Sdl();
  if (!t) return;
  if (texture.OwnerId() != id_) {
    Warn("DrawTexture: the texture belongs to another render back-end");
    return;
  }
  SDL_Rect src;
  if (draw.source) {
    src = {static_cast<int>(std::lround(draw.source->x)),
           static_cast<int>(std::lround(draw.source->y)),
           static_cast<int>(std::lround(draw.source->width)),
           static_cast<int>(std::lround(draw.source->height))};
  }
  if (drawLog_) drawLog_->push_back(draw.dest);
  // Unrotated and unflipped: the plain copy path, at the picture's own size (scaled once
  // before, on the software renderer).
  if (std::fmod(draw.angle, 360.0f) == 0 && draw.flip == Flip::None) {
    // Whole pixels as SDL's software renderer takes them from a float rectangle.
    SDL_Rect dst{static_cast<int>(draw.dest.x), static_cast<int>(draw.dest.y),
                 static_cast<int>(draw.dest.width), static_cast<int>(draw.dest.height)};
    if (dst.w <= 0 || dst.h <= 0) return;
    const int sw = draw.source ? src.w : texture.Width();
    const int sh = draw.source ? src.h : texture.Height();
    SDL_Texture* drawn = t;
    const SDL_Rect* part = draw.source ? &src : nullptr;
    if (scaleOnce_ && (sw != dst.w || sh != dst.h)) {
      if (SDL_Texture* scaled = Scaled(texture, part, dst.w, dst.h)) {
        drawn = scaled;
        part = nullptr;
      }
    }
    SDL_SetTextureColorMod(drawn, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
    SDL_SetTextureAlphaMod(drawn, Byte(draw.tint.a));
    SDL_SetTextureBlendMode(drawn, ToSdl(draw.blend));
    SDL_RenderCopy(renderer_, drawn, part, &dst);
    ++drawCalls_;
    return;
  }
  SDL_SetTextureColorMod(t, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
  SDL_SetTextureAlphaMod(t, Byte(draw.tint.a));
  SDL_SetTextureBlendMode(t, ToSdl(draw.blend));
  SDL_FRect dst{draw.dest.x, draw.dest.y, draw.dest.width, draw.dest.height};
  SDL_FPoint centre;
  if (draw.pivot) centre = {draw.pivot->x, draw.pivot->y};
  SDL_RendererFlip flip =
      static_cast<SDL_RendererFlip>(((static_cast<int>(draw.flip) & 1) ? SDL_FLIP_HORIZONTAL : 0) |
                                    ((static_cast<int>(draw.flip) & 2) ? SDL_FLIP_VERTICAL : 0));
  SDL_RenderCopyExF(renderer_, t, draw.source ? &src : nullptr, &dst, draw.angle,
                    draw.pivot ? &centre : nullptr, flip);
  ++drawCalls_;
}

void SdlRenderBackend::FillRect(Rect rect, Color color, BlendMode blend) {
  if (!renderer_) return;
  SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
  ++drawCalls_;
}

void SdlRenderBackend::DrawRect(Rect rect, Color color, float thickness) {
  float t = std::min(thickness, std::min(rect.width, rect.height) / 2);
  if (t <= 0) return;
  FillRect({rect.x, rect.y, rect.width, t}, color, BlendMode::Alpha);
  FillRect({rect.x, rect.y + rect.height - t, rect.width, t}, color, BlendMode::Alpha);
  FillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color, BlendMode::Alpha);
  FillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, color, BlendMode::Alpha);
}

void SdlRenderBackend::SetClip(std::optional<Rect> clip) {
  if (!renderer_) return;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  int x0 = static_cast<int>(std::lround(clip->x));
  int y0 = static_cast<int>(std::lround(clip->y));
  int x1 = static_cast<int>(std::lround(clip->x + clip->width));
  int y1 = static_cast<int>(std::lround(clip->y + clip->height));
  // SDL treats an empty clip rectangle as "no clip"; a one-pixel clip off screen clips all.
  SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

Texture SdlRenderBackend::CreateTexture(const PixelImage& image) {
  if (!renderer_ || image.Empty()) return {};
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.Width(), image.Height());
  if (!t) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return {};
  }
  SDL_UpdateTexture(t, nullptr, image.Data(), image.Pitch());
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return Texture::Adopt(t, image.Width(), image.Height(), id_, alive_);
}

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
  PixelImage image(width_, height_);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(),
                           image.Pitch()) != 0) {
    Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
    image = {};
  }
  if (frameTarget_) SDL_SetRenderTarget(renderer_, previous);
  return image;
}

}  // namespace engine
