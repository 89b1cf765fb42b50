#include "engine/device/offer_wall_view.h"

namespace engine {

void OfferWallView::Open(std::function<void()> onClose) {
  open_ = true;
  onClose_ = std::move(onClose);
}

void OfferWallView::Close() {
  open_ = false;
  onClose_ = nullptr;
}

}  // namespace engine
