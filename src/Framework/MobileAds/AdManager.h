#pragma once
#include "Framework/Common/SingletonComponent.h"

// The game's advertising front. Only the hiding of banners and MREC ads exists so far; the
// networks are not wired yet, so a hide is counted rather than sent to an adapter.
class AdManager : public SingletonComponent<AdManager> {
 public:
  // The switches of the ad settings.
  bool adsEnabled = true;
  bool bannerAdsEnabled = true;
  bool mrecAdsEnabled = true;

  // Hides the banner of every network when ads and banners are enabled; otherwise nothing.
  void HideBanners();
  // Hides the MREC of every network when ads and MREC ads are enabled; otherwise nothing.
  void HideMrecs();

  int HiddenBannerCount() const { return hiddenBanners_; }
  int HiddenMrecCount() const { return hiddenMrecs_; }

 protected:
  void Awake() override;

 private:
  int hiddenBanners_ = 0;
  int hiddenMrecs_ = 0;
};
