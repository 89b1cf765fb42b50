// A bare SDL2 program: SDL2 with ttf, image and mixer initialised, one 540x960 frame drawn
// by the software renderer with a line of text, written to a PNG file (the first argument,
// else bare_sdl_frame.png). The counterpart of the game's launch benchmark.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "bare_sdl_frame.png";
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) return 1;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return 1;
  Mix_Init(0);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 48);
  if (!renderer || !font) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 26, 18, 255);
  SDL_RenderClear(renderer);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Hello, SDL", SDL_Color{255, 255, 255, 255});
  SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  if (!texture) return 1;
  SDL_Rect place{(540 - text->w) / 2, (960 - text->h) / 2, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &place);
  SDL_RenderPresent(renderer);
  const int saved = IMG_SavePNG(surface, out);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  Mix_CloseAudio();
  Mix_Quit();
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  if (saved != 0) std::fprintf(stderr, "bare_sdl_frame: %s\n", SDL_GetError());
  return saved == 0 ? 0 : 1;
}
