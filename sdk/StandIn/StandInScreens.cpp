#include "StandIn/StandInScreens.h"

#include <algorithm>
#include <utility>

#include "AppLovinMax/MaxSdk.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "StandIn/StandInLook.h"
#include "TopOn/TopOnSdk.h"
#include "UI/EventSystem.h"

namespace Sdk {
namespace {

using ScreenAd = SimulatedAdNetwork::ScreenAd;

// Everything that is not a banner counts as full-screen, whatever its format; TrackAds and
// TrackBanners split the ads between them by this test.
bool IsFullScreen(const ScreenAd& ad) { return ad.Kind != SimulatedAdNetwork::UnitKind::Banner; }

std::string BannerLabel(const SimulatedAdNetwork& network, const ScreenAd& ad) {
  const std::string kind = ad.Format == "MREC" ? "MREC" : "Banner";
  return kind + " \xC2\xB7 " + network.NetworkName();
}

}  // namespace

StandInScreens* StandInScreens::Install() {
  return Install({&MaxSdk::Get(), &TopOnSdk::Get()}, &BillingStore::Get());
}

StandInScreens* StandInScreens::Install(std::vector<SimulatedAdNetwork*> networks, BillingStore* store) {
  // While an instance lives, a further call returns it unchanged and ignores the networks and
  // store passed in.
  if (StandInScreens* live = installed_.Get()) return live;
  Engine::GameObject* host = Engine::GameObject::Create("StandInScreens");
  Engine::Object::DontDestroyOnLoad(host);
  auto* screens = host->AddComponent<StandInScreens>();
  // The networks and the store are held as plain pointers, also inside the screens' handlers, so
  // they must outlive this object and the screens it opens.
  screens->networks_ = std::move(networks);
  screens->store_ = store;
  for (SimulatedAdNetwork* network : screens->networks_) network->settings.AutoFinish = false;
  if (store) store->SetDecision(BillingStore::Decision::Hold);
  installed_ = screens;
  return screens;
}

void StandInScreens::LateUpdate() {
  // Asked once a frame and kept for both trackers: AdsMoved records the revisions it sees, so a
  // second call would normally report no change and the banners would miss theirs.
  const bool adsMoved = AdsMoved();
  // Also when the screen went without being dismissed here (its close found the ad ended).
  if (adsMoved || (adNetwork_ && !adScreen_)) TrackAds();
  TrackPurchase();
  if (adsMoved || (!bannerLabels_.empty() && !banners_)) TrackBanners();
}

bool StandInScreens::AdsMoved() {
  seenRevisions_.resize(networks_.size(), 0);
  // The first call reports a change even if the revisions are all 0, so ads already showing at
  // install get their screens.
  bool moved = !revisionsSeen_;
  for (std::size_t i = 0; i < networks_.size(); ++i) {
    const std::uint64_t revision = networks_[i]->ScreenRevision();
    // The loop runs on after a change is found, so that each network's revision is stored;
    // stopping early would report the others again next frame.
    moved = moved || revision != seenRevisions_[i];
    seenRevisions_[i] = revision;
  }
  revisionsSeen_ = true;
  return moved;
}

void StandInScreens::EnsureEventSystem() {
  // The screens need taps. Only one event system works at a time and the game's input lock
  // switches the scene's own, so one is added here only while no scene has any: added at
  // install, before the first scene is up, it would take over from the scene's.
  if (Engine::Object::FindFirstObjectOfType<Engine::EventSystem>(true) == nullptr)
    gameObject()->AddComponent<Engine::EventSystem>();
}

void StandInScreens::TrackAds() {
  if (AdScreen* screen = adScreen_.Get()) {
    const auto ads = adNetwork_->AdsOnScreen();
    const bool stillShows = std::any_of(ads.begin(), ads.end(), [&](const ScreenAd& ad) {
      // Unit id and serial must both match. If the same unit is showing with another serial, that
      // is a different ad: the old screen is dismissed and a new one opened below.
      return IsFullScreen(ad) && ad.UnitId == screen->unitId() && ad.Serial == screen->serial();
    });
    if (stillShows) return;
    screen->Dismiss();
  }
  adScreen_ = {};
  // Cleared together with the screen. Left set with no ad showing, it would make LateUpdate run
  // this search every frame.
  adNetwork_ = nullptr;
  for (SimulatedAdNetwork* network : networks_) {
    for (const ScreenAd& ad : network->AdsOnScreen()) {
      if (!IsFullScreen(ad)) continue;
      EnsureEventSystem();
      adNetwork_ = network;
      // Copied because the handler runs long after this loop, when the list that ad refers to is
      // gone.
      const std::string unitId = ad.UnitId;
      adScreen_ = AdScreen::Open(gameObject(), network->NetworkName(), ad,
                                 [network, unitId](ShowOutcome outcome) { network->Finish(unitId, outcome); });
      // One full-screen ad is shown at a time, the first in the order of networks_. Another one
      // waits until this screen has ended and the search runs again.
      return;
    }
  }
}

void StandInScreens::TrackPurchase() {
  if (!store_) return;
  const auto& held = store_->HeldProduct();
  if (PurchaseDialog* dialog = dialog_.Get()) {
    // The dialog stays while the held product is the one it was opened for. If the hold has ended
    // or moved to another product, the dialog goes without reporting a choice, and a new one opens
    // for whatever is held now.
    if (held && *held == dialog->productId()) return;
    dialog->Dismiss();
    dialog_ = {};
  }
  if (!held) return;
  EnsureEventSystem();
  // A local copy lets the handler capture the store itself and not this object.
  BillingStore* store = store_;
  dialog_ = PurchaseDialog::Open(gameObject(), *held, store->FindProduct(*held), [store](bool bought) {
    if (bought) {
      store->ConfirmHeld();
    } else {
      store->CancelHeld();
    }
  });
}

void StandInScreens::TrackBanners() {
  std::vector<std::string> labels;
  for (SimulatedAdNetwork* network : networks_) {
    for (const ScreenAd& ad : network->AdsOnScreen()) {
      if (!IsFullScreen(ad)) labels.push_back(BannerLabel(*network, ad));
    }
  }
  // Unchanged labels keep the existing strips, unless their canvas has disappeared while there are
  // still banners to show.
  if (labels == bannerLabels_ && (labels.empty() || banners_)) return;
  BuildBanners(labels);
}

void StandInScreens::BuildBanners(const std::vector<std::string>& labels) {
  // The strips are replaced as a whole, not edited one by one; an empty list just removes them.
  if (Engine::GameObject* old = banners_.Get()) Engine::Object::Destroy(old);
  banners_ = {};
  bannerLabels_ = labels;
  if (labels.empty()) return;
  Engine::GameObject* root =
      StandInLook::MakeCanvas("AdBanners", gameObject(), StandInLook::BannerSortingOrder)->gameObject();
  banners_ = root;
  float bottom = 0.0f;
  for (const std::string& label : labels) {
    // Width 0 on anchors 0..1 spans the canvas, and the bottom pivot makes the position the
    // strip's lower edge. Strips stack upwards from the screen's bottom: with two labels they
    // start at 0 and at BannerStripHeight.
    Engine::RectTransform* strip = StandInLook::MakeRect("Banner", root, {0.0f, bottom}, {0.0f, BannerStripHeight});
    strip->SetAnchorMin({0.0f, 0.0f});
    strip->SetAnchorMax({1.0f, 0.0f});
    strip->SetPivot({0.5f, 0.0f});
    auto* back = strip->gameObject()->AddComponent<Engine::Image>();
    back->SetColor(StandInLook::PanelLight);
    // Taps pass through to the game below. The badge needs the same setting further down, as
    // MakePanel leaves it catching them.
    back->SetRaycastTarget(false);
    Engine::Image* badge =
        StandInLook::MakePanel("AdBadge", strip->gameObject(), {0.0f, 0.0f}, {72.0f, 44.0f}, StandInLook::Gold);
    Engine::RectTransform* badgeRect = badge->rectTransform();
    // MakePanel places from the parent's centre, so the badge is pinned again to the strip's left
    // edge, 20 units in and centred vertically.
    badgeRect->SetAnchorMin({0.0f, 0.5f});
    badgeRect->SetAnchorMax({0.0f, 0.5f});
    badgeRect->SetPivot({0.0f, 0.5f});
    badgeRect->SetAnchoredPosition({20.0f, 0.0f});
    badge->SetRaycastTarget(false);
    StandInLook::MakeLabel("Label", badge->gameObject(), "Ad", {0.0f, 0.0f}, {72.0f, 44.0f}, 26, StandInLook::Ink);
    StandInLook::MakeLabel("Kind", strip->gameObject(), label, {0.0f, 0.0f}, {440.0f, BannerStripHeight}, 28,
                           StandInLook::White);
    bottom += BannerStripHeight;
  }
}

}  // namespace Sdk
