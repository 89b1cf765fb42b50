/*
 * Maps picture names to functions that make the sprites. Table() builds the map once, with fixed
 * entries for the currencies and one entry per art-kit skin; Find runs the matching function and
 * Names lists the keys. The heaps and skin cards hand their drawing on as a further function, so
 * building the map draws nothing.
 */
#include "game/shell/sprite_catalog.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/render/pixel_image.h"
#include "engine/render/ui_art.h"
#include "engine/ui/ui_art_sprites.h"
#include "game/art/game_art.h"

namespace game::sprite_catalog {

namespace {

constexpr int kIconPixels = 128;
constexpr int kBundlePixels = 256;
constexpr int kSkinWidth = 160, kSkinHeight = 240;

// A heap of `piece`s: three at the back, two in front, larger in the middle.
engine::PixelImage Heap(const std::function<engine::PixelImage(int)>& piece) {
  engine::PixelImage heap(kBundlePixels, kBundlePixels);
  struct Spot {
    float x, y, size;
  };
  // Positions and sizes are fractions of the canvas side, and array order is drawing order, so
  // later pieces land over earlier ones.
  constexpr Spot spots[] = {{0.05f, 0.18f, 0.46f}, {0.49f, 0.16f, 0.46f}, {0.27f, 0.06f, 0.46f},
                            {0.00f, 0.46f, 0.52f}, {0.48f, 0.46f, 0.52f}, {0.22f, 0.36f, 0.58f}};
  for (const Spot& spot : spots) {
    // The casts cut fractions off: a size of 0.52 gives 133 pixels and an x of 0.48 gives 122, so
    // that piece ends at 255, inside the 256-pixel canvas.
    const int side = static_cast<int>(spot.size * kBundlePixels);
    heap.Blit(piece(side), static_cast<int>(spot.x * kBundlePixels),
              static_cast<int>(spot.y * kBundlePixels));
  }
  return heap;
}

const std::map<std::string, std::function<engine::UiSprite()>>& Table() {
  static const auto table = [] {
    std::map<std::string, std::function<engine::UiSprite()>> t;
    t["coin"] = [] { return engine::ui::CoinSprite(kIconPixels); };
    t["gem"] = [] { return engine::ui::GemSprite(kIconPixels); };
    t["video"] = [] { return engine::ui::IconSprite(engine::art::Icon::Video, kIconPixels); };
    t["coin_bundle"] = [] {
      return engine::UiSprite::Art("catalog/coin_bundle", [] {
        return Heap([](int side) { return engine::art::Coin(side); });
      });
    };
    t["gem_bundle"] = [] {
      return engine::UiSprite::Art("catalog/gem_bundle", [] {
        return Heap([](int side) { return engine::art::Gem(side); });
      });
    };
    for (const game::art::DrillSkin& skin : game::art::DrillSkins()) {
      // Both lambdas copy the skin, because they can run after the loop variable is gone.
      t["skin/" + skin.name] = [skin] {
        return engine::UiSprite::Art("catalog/skin/" + skin.name, [skin] {
          return game::art::Drill(kSkinWidth, kSkinHeight, skin, game::art::DrillPose::Idle, 0);
        });
      };
    }
    return t;
  }();
  return table;
}

}  // namespace

std::optional<engine::UiSprite> Find(const std::string& name) {
  const auto& table = Table();
  auto it = table.find(name);
  if (it == table.end()) return std::nullopt;
  // Runs the maker on each successful lookup; the table holds functions, not finished sprites.
  return it->second();
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  // std::map iterates in key order, which gives the sorted result without a sort.
  for (const auto& [name, make] : Table()) names.push_back(name);
  return names;
}

}  // namespace game::sprite_catalog
