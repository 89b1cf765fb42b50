/*
 * Opens a font face through SDL2_ttf, measures text with it and turns rendered glyph surfaces into
 * PixelImage objects. Load is the way to obtain a Font, and each one holds its own face and one
 * start of the library until it is destroyed. RenderImage builds on Draw, which renders one layer,
 * and Render uploads the result as a texture.
 */
#include "engine/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

uint8_t Byte(float v) {
  // Clamping first keeps the cast from wrapping; 0.5 gives 127.5, which rounds to 128.
  return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Takes ownership of the surface and frees it on every path where it is not null. A null surface,
// as from a failed render, becomes an empty image.
PixelImage FromSurface(SDL_Surface* surface) {
  if (!surface) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return {};
  PixelImage image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < image.Height(); ++y) {
    // Rows are copied one at a time because the surface's pitch may include padding and differ
    // from the image's.
    std::memcpy(image.Data() + static_cast<size_t>(y) * image.Pitch(),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(image.Pitch()));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

std::string Font::DefaultPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
  // SDL2_ttf counts its starts, so each success here needs exactly one TTF_Quit: in the failure
  // branch below or in the destructor.
  if (TTF_Init() != 0) {
    Log::Error(std::string("Font: cannot start the font library: ") + TTF_GetError());
    return nullptr;
  }
  pixelSize = std::clamp(pixelSize, 1, 512);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    Log::Error("Font: cannot load " + path + ": " + TTF_GetError());
    TTF_Quit();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  std::shared_ptr<Font> result(new Font());
  result->font_ = font;
  result->size_ = pixelSize;
  return result;
}

Font::~Font() {
  if (font_) {
    // The face must be closed while the library is still running.
    TTF_CloseFont(font_);
    TTF_Quit();  // balances the start in Load
  }
}

int Font::LineHeight() const {
  return TTF_FontLineSkip(font_);
}
int Font::Ascent() const {
  return TTF_FontAscent(font_);
}

TextSize Font::Measure(std::string_view utf8) const {
  TextSize size;
  if (utf8.empty()) return size;
  // A string_view need not end in a zero byte, which the C call requires.
  std::string text(utf8);
  if (TTF_SizeUTF8(font_, text.c_str(), &size.width, &size.height) != 0) return {};
  return size;
}

PixelImage Font::Draw(std::string_view utf8, Color color, int outlineWidth) const {
  std::string text(utf8);
  SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  TTF_SetFontOutline(font_, outlineWidth);
  PixelImage image = FromSurface(TTF_RenderUTF8_Blended(font_, text.c_str(), c));
  // The outline width is a setting of the shared face, not of one call; left in place it would
  // affect later measuring.
  TTF_SetFontOutline(font_, 0);
  return image;
}

PixelImage Font::RenderImage(std::string_view utf8, Color color, int outlineWidth,
                             Color outline) const {
  if (utf8.empty()) return {};
  outlineWidth = std::clamp(outlineWidth, 0, 64);
  PixelImage fill = Draw(utf8, color, 0);
  if (outlineWidth == 0 || fill.Empty()) return fill;
  // The outlined glyphs are `outlineWidth` larger on every side; the fill goes in the middle.
  PixelImage image = Draw(utf8, outline, outlineWidth);
  // When the outline layer fails, the plain text is still returned.
  if (image.Empty()) return fill;
  image.Blit(fill, outlineWidth, outlineWidth);
  return image;
}

Texture Font::Render(RenderBackend& backend, std::string_view utf8, Color color, int outlineWidth,
                     Color outline) const {
  return backend.CreateTexture(RenderImage(utf8, color, outlineWidth, outline));
}

}  // namespace engine
