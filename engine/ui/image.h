#pragma once
// A picture or a plain colour filling its rect, tinted by its colour. A filled image shows
// only a fraction of itself (a progress bar's fill), cut along one axis.
#include "engine/ui/graphic.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  // Without a sprite the image is a rect of its colour.
  const UiSprite& Sprite() const { return sprite_; }
  void SetSprite(UiSprite sprite) { sprite_ = std::move(sprite); }

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  // Fits the picture inside the rect with its own aspect ratio, centred.
  bool preserveAspect = false;

  // Sizes the rect to the sprite's natural size (its pixels once it has been drawn).
  void SetNativeSize();

  void Render(const UiDrawContext& context) override;

 private:
  UiSprite sprite_;
  float fillAmount_ = 1;
  Vec2 textureSize_;  // of the last texture drawn
};

}  // namespace engine
