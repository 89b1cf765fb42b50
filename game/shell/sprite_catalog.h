#pragma once
// The pictures designer assets name: currency icons and heaps ("coin", "coin_bundle", "gem",
// "gem_bundle", "video"), and one card picture per art-kit drill skin ("skin/red", ...).
// Each is drawn by code the first time it is shown.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_sprite.h"

namespace game::sprite_catalog {

// The picture named `name`; none for a name the catalogue does not hold.
std::optional<engine::UiSprite> Find(const std::string& name);
// Every name, sorted.
std::vector<std::string> Names();

}  // namespace game::sprite_catalog
