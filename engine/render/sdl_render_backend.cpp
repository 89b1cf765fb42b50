#include "engine/render/sdl_render_backend.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

std::atomic<uint64_t> nextId{1};

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend() : id_(nextId++) {}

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

void SdlRenderBackend::BeginFrame(Color clear) {
  drawCalls_ = 0;
  if (!renderer_) return;
  if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::DrawTexture(const Texture& texture, const TextureDraw& draw) {
  if (!renderer_ || draw.tint.a <= 0) return;
  SDL_Texture* t = texture.sdl();
  if (!t) return;
  if (texture.ownerId() != id_) {
    Warn("DrawTexture: the texture belongs to another render back-end");
    return;
  }
  SDL_SetTextureColorMod(t, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
  SDL_SetTextureAlphaMod(t, Byte(draw.tint.a));
  SDL_SetTextureBlendMode(t, ToSdl(draw.blend));
  SDL_Rect src;
  if (draw.source) {
    src = {static_cast<int>(std::lround(draw.source->x)),
           static_cast<int>(std::lround(draw.source->y)),
           static_cast<int>(std::lround(draw.source->width)),
           static_cast<int>(std::lround(draw.source->height))};
  }
  SDL_FRect dst{draw.dest.x, draw.dest.y, draw.dest.width, draw.dest.height};
  SDL_FPoint centre;
  if (draw.pivot) centre = {draw.pivot->x, draw.pivot->y};
  SDL_RendererFlip flip =
      static_cast<SDL_RendererFlip>(((static_cast<int>(draw.flip) & 1) ? SDL_FLIP_HORIZONTAL : 0) |
                                    ((static_cast<int>(draw.flip) & 2) ? SDL_FLIP_VERTICAL : 0));
  SDL_RenderCopyExF(renderer_, t, draw.source ? &src : nullptr, &dst, draw.angle,
                    draw.pivot ? &centre : nullptr, flip);
  ++drawCalls_;
  if (drawLog_) drawLog_->push_back(draw.dest);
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
  if (!renderer_ || image.empty()) return {};
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.width(), image.height());
  if (!t) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return {};
  }
  SDL_UpdateTexture(t, nullptr, image.data(), image.pitch());
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return Texture::Adopt(t, image.width(), image.height(), id_, alive_);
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
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(),
                           image.pitch()) != 0) {
    Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
    image = {};
  }
  if (frameTarget_) SDL_SetRenderTarget(renderer_, previous);
  return image;
}

}  // namespace engine
