// Loading and showing of full-screen ads.
#include "platform/ads/FullScreenAd.h"

#include "platform/Engine.h"
#include "platform/ads/AdCanvases.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/FullScreenAdView.h"

namespace gg {

// Takes a full-screen ad through loading, one showing and its end, with state_ deciding which
// calls have an effect. A filled load leads to Loaded, Show to Showing and closing to Used, after
// which a new load is needed to show again.
FullScreenAd::FullScreenAd(Engine& engine, std::string adUnitId, AdFormat format)
    : engine_(engine), adUnitId_(std::move(adUnitId)), format_(format) {}

AdNetwork& FullScreenAd::network() const { return AdNetwork::Of(engine_); }

GameObject* FullScreenAd::view() const { return view_.get(); }

void FullScreenAd::LoadAd(const AdRequest&) {
  // A load from Loaded or Used is accepted and starts over, so the ad cannot be shown until the
  // new outcome arrives.
  if (state_ == State::Showing || state_ == State::Destroyed) return;
  state_ = State::Loading;
  const unsigned serial = ++loadSerial_;
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  network().Load(format_, adUnitId_, [self, serial](const AdNetwork::Outcome& out) {
    // The state test drops outcomes for an ad destroyed meanwhile, the serial test those of an
    // older load.
    if (self->state_ != State::Loading || self->loadSerial_ != serial) return;
    if (out.filled) {
      self->creative_ = out.ad;
      self->state_ = State::Loaded;
      self->OnAdLoaded.Invoke();
    } else {
      self->state_ = State::Idle;
      self->OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{out.error});
    }
  });
}

void FullScreenAd::Show() {
  if (state_ != State::Loaded) {
    ShowUnavailable();
    return;
  }
  FullScreenAdView* v = BuildFullScreenAdCanvas(engine_, creative_, format_ == AdFormat::Rewarded, shared_from_this());
  view_ = v->gameObject();
  PrepareView(*v);
  // Set before the event, so an opening handler already finds the ad showing.
  state_ = State::Showing;
  network().TraceAd(format_, "show");
  OnAdOpening.Invoke();
}

void FullScreenAd::RemoveView() {
  if (GameObject* v = view_.get()) {
    v->SetActive(false);  // gone from this frame's drawing and pointer, not only at its end
    engine_.Destroy(v);
  }
  view_ = nullptr;
}

void FullScreenAd::HandleViewClosed() {
  // A second close is ignored, so OnAdClosed is raised once per showing.
  if (state_ != State::Showing) return;
  std::shared_ptr<FullScreenAd> keep = shared_from_this();  // a closed handler may drop the owner's copy
  RemoveView();
  state_ = State::Used;
  network().TraceAd(format_, "hide");
  OnAdClosed.Invoke();
}

void FullScreenAd::Destroy() {
  // Destroying a showing ad traces "hide" but does not raise OnAdClosed.
  if (state_ == State::Showing) {
    RemoveView();
    network().TraceAd(format_, "hide");
  }
  state_ = State::Destroyed;
}

}  // namespace gg
