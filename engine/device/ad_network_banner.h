#pragma once
// The ad network stand-in's banner view (see ad_network.h for the whole stand-in): created
// for a unit id, a size and a position; LoadAd loads it (after the load time: the loaded or
// the load-failed event); while it has an advertisement and is not hidden it is a strip at
// its position over the game, paying once per loaded advertisement. Destroy takes it down
// and drops its pending events. Events arrive through the device dispatch.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/device/ad_network.h"
#include "engine/device/device_dispatch.h"
#include "engine/device/device_overlay.h"

namespace engine {

// The standard banner: 320 x 50 density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return AdSize{}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* ToString(AdPosition position);

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  const std::string& UnitId() const { return unitId_; }
  AdPosition Position() const { return position_; }
  bool Loaded() const { return loaded_; }
  bool Hidden() const { return hidden_; }
  bool Destroyed() const { return destroyed_; }
  // On screen: loaded, not hidden, not destroyed.
  bool Visible() const { return loaded_ && !hidden_ && !destroyed_; }
  ResponseInfo GetResponseInfo() const { return response_; }

  Event<> OnBannerAdLoaded;
  Event<LoadAdError> OnBannerAdLoadFailed;
  Event<AdValue> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;

 private:
  void UpdateView();
  void Post(std::function<void()> step, double delay = 0);

  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  ResponseInfo response_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false, paid_ = false;
  std::vector<DeviceDispatch::Ticket> pending_;
  DeviceOverlay strip_;
};

}  // namespace engine
