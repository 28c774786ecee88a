#include "Framework/MobileAds/AdManager.h"

void AdManager::Awake() { DontDestroyOnLoad(gameObject()); }

void AdManager::HideBanners() {
  if (!adsEnabled || !bannerAdsEnabled) return;
  ++hiddenBanners_;
}

void AdManager::HideMrecs() {
  if (!adsEnabled || !mrecAdsEnabled) return;
  ++hiddenMrecs_;
}
