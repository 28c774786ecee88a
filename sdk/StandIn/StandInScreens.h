#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "AdNetwork/SimulatedAdNetwork.h"
#include "Billing/BillingStore.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "StandIn/AdScreen.h"
#include "StandIn/PurchaseDialog.h"
#include "UI/Canvas.h"

// Puts the services' stand-ins on screen in a window run: Install makes the ad networks wait
// for the player (no ad ends by itself) and the store hold every purchase for a decision, and
// places this component on an object kept across scene loads. After the game's updates of each
// frame it looks at what the services have on screen: a full-screen ad that shows gets an
// AdScreen whose close ends it (one at a time; another waits for it), a held purchase gets a
// PurchaseDialog whose buttons decide it, and the banners and MRECs put on screen get a strip
// each, labelled as an ad, stacked at the bottom (taps pass through them: they open nothing).
// A screen whose ad or purchase ended some other way is removed. Runs without Install keep the
// services' automatic behaviour. The ads are looked at again only in frames in which a
// network's screen revision moved. Main thread only; the networks and the store outlive it.
namespace Sdk {

class StandInScreens : public Engine::Script<StandInScreens> {
 public:
  // Banner strips: height of one, in canvas units.
  static constexpr float BannerStripHeight = 96.0f;

  // With both ad networks and the billing store; once: a second call returns the live one.
  static StandInScreens* Install();
  static StandInScreens* Install(std::vector<SimulatedAdNetwork*> networks, BillingStore* store);

  AdScreen* adScreen() const { return adScreen_.Get(); }
  PurchaseDialog* purchaseDialog() const { return dialog_.Get(); }
  // The labels of the banner strips shown, bottom first ("Banner · max-sim").
  const std::vector<std::string>& bannerLabels() const { return bannerLabels_; }

 protected:
  void LateUpdate() override;

 private:
  // True when a network's screen revision moved since the last frame (and on the first).
  bool AdsMoved();
  // Adds an event system for the screen about to open when no scene has one.
  void EnsureEventSystem();
  void TrackAds();
  void TrackPurchase();
  void TrackBanners();
  void BuildBanners(const std::vector<std::string>& labels);

  std::vector<SimulatedAdNetwork*> networks_;
  BillingStore* store_ = nullptr;
  Engine::Ref<AdScreen> adScreen_;
  SimulatedAdNetwork* adNetwork_ = nullptr;  // the network of the ad on screen
  Engine::Ref<PurchaseDialog> dialog_;
  Engine::Ref<Engine::GameObject> banners_;
  std::vector<std::string> bannerLabels_;
  std::vector<std::uint64_t> seenRevisions_;
  bool revisionsSeen_ = false;

  static inline Engine::Ref<StandInScreens> installed_;
};

}  // namespace Sdk
