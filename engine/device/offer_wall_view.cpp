/*
 * Opens, closes and lays out a full-screen overlay listing the style's offers. Open stores the
 * close action and builds the overlay if none exists, and Close hides it for reuse. Pressing the
 * button only runs the stored action, so the owner must call Close itself.
 */
#include "engine/device/offer_wall_view.h"

#include <utility>

#include "engine/core/runtime.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

// Layout in canvas units, from the top of the screen.
constexpr float kTitleY = -150;
// Offsets grow downwards as negative values: rows sit at -420, -650, -880 and so on, with 40 units
// between rows 190 high.
constexpr float kFirstRowY = -420;
constexpr float kRowStep = 230;
constexpr Vec2 kRowSize{940, 190};

}  // namespace

void OfferWallView::Open(std::function<void()> onClose) {
  onClose_ = std::move(onClose);
  open_ = true;
  if (!Runtime::Current()) return;  // nothing to draw on; the wall is open all the same
  if (!overlay_.Exists()) Build();
  overlay_.Show();
}

// Drops the close action, so whatever it captured is released and a hidden wall cannot run it.
void OfferWallView::Close() {
  open_ = false;
  onClose_ = nullptr;
  if (overlay_.Exists()) overlay_.Hide();
}

void OfferWallView::Build() {
  overlay_ = DeviceOverlay::FullScreen(style_.name, style_.background);
  overlay_.AddLabel("Title", style_.title, 72, {{0, kTitleY}, {900, 120}, ui::kTop});
  overlay_.AddLabel("Subtitle", "Complete an offer to earn gems", 40,
                    {{0, kTitleY - 100}, {900, 70}, ui::kTop}, Color{1, 1, 1, 0.75f});
  float y = kFirstRowY;
  int index = 0;
  for (const Offer& offer : style_.offers) {
    const std::string row = "Offer" + std::to_string(++index);
    overlay_.AddImage(row, style_.accent, {{0, y}, kRowSize, ui::kTop});
    Label* text =
        overlay_.AddLabel(row + "Label", offer.label, 40, {{-130, y}, {620, kRowSize.y}, ui::kTop});
    text->horizontalAlign = TextAlign::Left;
    overlay_.AddLabel(row + "Gems", "+" + std::to_string(offer.gems) + " gems", 40,
                      {{320, y}, {280, kRowSize.y}, ui::kTop}, Color{1, 0.9f, 0.35f, 1});
    // Also steps past the last row, so the note lands below the list: with four offers y ends at
    // -1340 and the note sits at -1380.
    y -= kRowStep;
  }
  overlay_.AddLabel("Note", "Sample offers of the stand-in wall", 32,
                    {{0, y - 40}, {900, 60}, ui::kTop}, Color{1, 1, 1, 0.6f});
  overlay_.AddButton("CloseButton", "X", {{-90, -90}, {130, 130}, ui::kTopRight}, style_.accent,
                     [this] {
                       // The close action may close (and rebuild) this view: call a copy.
                       if (auto close = onClose_) close();
                     });
}

}  // namespace engine
