/*
 * Reads the ad account and the reward-match lists from BuildSettings on each call, and keeps just
 * the media sources and game speeds as statics of its own. The forwarded references point into the
 * shared settings, so they show the values of a later load.
 */
#include "Framework/Common/GameConstants.h"

#include "Framework/Common/BuildSettings.h"

const std::string& GameConstants::TopOnAppId() { return BuildSettings::Get().TopOn.AppId; }
const std::string& GameConstants::TopOnAppKey() { return BuildSettings::Get().TopOn.AppKey; }
const std::string& GameConstants::TopOnBannerPlacement() { return BuildSettings::Get().TopOn.BannerPlacement; }
const std::string& GameConstants::TopOnFloatBannerPlacement() {
  return BuildSettings::Get().TopOn.FloatBannerPlacement;
}
const std::string& GameConstants::TopOnInterstitialPlacement() {
  return BuildSettings::Get().TopOn.InterstitialPlacement;
}
const std::string& GameConstants::TopOnHalfInterstitialPlacement() {
  return BuildSettings::Get().TopOn.HalfInterstitialPlacement;
}

const std::vector<std::string>& GameConstants::AdFreeMediaSources() {
  static const std::vector<std::string> sources;
  return sources;
}

const std::vector<float>& GameConstants::GameSpeeds() {
  // Index 0 gives 1.5 and index 1 gives 3.0; a higher speed setting has no entry.
  static const std::vector<float> speeds{1.5f, 3.0f};
  return speeds;
}

const std::vector<std::string>& GameConstants::RewardMatchPidSources() {
  return BuildSettings::Get().RewardMatchPidSources;
}

const std::vector<std::string>& GameConstants::RewardMatchSub2Sources() {
  return BuildSettings::Get().RewardMatchSub2Sources;
}
