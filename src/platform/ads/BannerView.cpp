// Banner views.
#include "platform/ads/BannerView.h"

#include "platform/Engine.h"
#include "platform/ads/AdCanvases.h"
#include "platform/ads/AdNetwork.h"

namespace gg {

// Shows a loaded house ad as a banner and keeps what the caller wants (hidden_) apart from what is
// available (loaded_). LoadAd's callback and Show both go through SetOnScreen, which builds the
// canvas the first time and toggles it afterwards.
BannerView::BannerView(Engine& engine, std::string adUnitId, AdSize size, AdPosition position)
    : engine_(engine), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(Engine& engine, std::string adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(engine, std::move(adUnitId), size, position));
}

GameObject* BannerView::view() const { return view_.get(); }

bool BannerView::isShown() const {
  GameObject* v = view_.get();
  return v && v->activeSelf();
}

void BannerView::SetOnScreen(bool on) {
  // Asking for the current state does nothing, so repeated calls add no second "show" or "hide" to
  // the trace.
  if (on == isShown()) return;
  if (GameObject* v = view_.get()) v->SetActive(on);
  else if (on) view_ = BuildBannerCanvas(engine_, creative_, position_ == AdPosition::Top);
  AdNetwork::Of(engine_).TraceAd(AdFormat::Banner, on ? "show" : "hide");
}

void BannerView::DropView() {
  if (GameObject* v = view_.get()) {
    v->SetActive(false);
    engine_.Destroy(v);
  }
  view_ = nullptr;
}

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  const unsigned serial = ++loadSerial_;
  std::shared_ptr<BannerView> self = shared_from_this();
  AdNetwork::Of(engine_).Load(AdFormat::Banner, adUnitId_, [self, serial](const AdNetwork::Outcome& out) {
    // A newer LoadAd raises the serial, so with two loads under way only the second one's outcome
    // counts. A failed reload leaves the earlier creative loaded.
    if (self->destroyed_ || self->loadSerial_ != serial) return;
    if (!out.filled) {
      self->OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{out.error});
      return;
    }
    self->creative_ = out.ad;
    self->loaded_ = true;
    // Swapping directly, without SetOnScreen, keeps the trace free of a hide and show.
    if (self->isShown()) {  // a new creative in the same place
      self->DropView();
      self->view_ = BuildBannerCanvas(self->engine_, self->creative_, self->position_ == AdPosition::Top);
    } else if (!self->hidden_) {
      self->SetOnScreen(true);
    }
    self->OnAdLoaded.Invoke();
  });
}

void BannerView::Show() {
  if (destroyed_) return;
  hidden_ = false;
  // Before a load has succeeded this only clears hidden_; the load callback then shows the banner.
  if (loaded_) SetOnScreen(true);
}

void BannerView::Hide() {
  if (destroyed_) return;
  hidden_ = true;
  SetOnScreen(false);
}

void BannerView::Destroy() {
  if (destroyed_) return;
  // Hiding comes first, while the view still exists, so that "hide" is traced.
  SetOnScreen(false);
  DropView();
  destroyed_ = true;
}

}  // namespace gg
