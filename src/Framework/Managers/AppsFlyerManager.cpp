/*
 * Starts the attribution service once and turns what it reports into two results: the profile's
 * ad-free switch and the attribution held by RewardChannel. JSON reports go through
 * ReadAttribution, deep links through OnDeepLink, and both use ApplyMediaSource for the switch.
 * IsInit also steers LogEventManager, which queues events until it is true.
 */
#include "Framework/Managers/AppsFlyerManager.h"

#include <algorithm>

#include "Attribution/AttributionService.h"
#include "Framework/Common/GameConstants.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Managers/RewardChannel.h"
#include "Framework/Managers/ServiceSettings.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TextUtils.h"

namespace {

using Text = std::optional<std::string>;

class AttributionReceiver final : public Sdk::AttributionService::Receiver {
 public:
  void onConversionDataSuccess(const std::string& json) override { AppsFlyerManager::onConversionDataSuccess(json); }
  void onConversionDataFail(const std::string& error) override { AppsFlyerManager::onConversionDataFail(error); }
  void onAppOpenAttribution(const std::string& json) override { AppsFlyerManager::onAppOpenAttribution(json); }
  void onAppOpenAttributionFailure(const std::string& error) override { AppsFlyerManager::onAppOpenAttributionFailure(error); }
};

// Built on first use and kept until the program ends, so the address given to the service in Init
// stays valid.
AttributionReceiver& Receiver() {
  static AttributionReceiver receiver;
  return receiver;
}

// The value under `key`, or under `fallback` when that one is missing or blank.
Text ValueOf(const Sdk::AttributionService::TextMap& map, const std::string& key, const std::string& fallback) {
  auto it = map.find(key);
  if (it != map.end() && !TextUtils::IsBlank(it->second)) return it->second;
  // Without a fallback key a blank value is returned as it is, and only a missing key gives
  // nullopt. With one, a blank value counts as missing: key "a" holding " " and fallback "b"
  // holding "x" gives "x".
  if (fallback.empty()) return it != map.end() ? Text(it->second) : std::nullopt;
  auto second = map.find(fallback);
  return second != map.end() ? Text(second->second) : std::nullopt;
}

}  // namespace

void AppsFlyerManager::Init() {
  if (IsInit) return;
  const AppSettings* settings = Framework::ProfileManager::Instance()->GetAppSettings();
  auto& service = Sdk::AttributionService::Get();
  service.SetDebug(false);
  // Without settings the service is still initialized, with an empty developer key.
  service.Initialize(settings ? settings->andDevKey : std::string(), ServiceSettings::Get().AttributionAppId, &Receiver());
  service.SetDeepLinkHandler(&AppsFlyerManager::OnDeepLink);
  service.Start();
  // Must be set before the flush, because FlushEvents returns at once while IsInit is false; and
  // it comes after Start, so the queued events go to a started service.
  IsInit = true;
  LogEventManager::FlushEvents();
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& json) { ReadAttribution(json, true); }

void AppsFlyerManager::onAppOpenAttribution(const std::string& json) { ReadAttribution(json, false); }

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
  Sdk::AttributionService::Get().WriteLog("conversion data failed: " + error);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
  Sdk::AttributionService::Get().WriteLog("app-open attribution failed: " + error);
}

void AppsFlyerManager::ReadAttribution(const std::string& json, bool isConversionData) {
  const auto map = Sdk::AttributionService::ConvertToMap(json);
  const auto& keys = ServiceSettings::Get();
  const Text mediaSource = ValueOf(map, keys.MediaSourceKey, keys.MediaSourceFallbackKey);
  const Text subParameter = ValueOf(map, keys.SubParameterKey, keys.SubParameterFallbackKey);
  const Text campaign = ValueOf(map, keys.CampaignKey, {});
  if (isConversionData) {
    // The switch follows the main key alone. The fallback value reaches RewardChannel but not the
    // switch, and when the main key is absent the switch keeps its state.
    auto present = map.find(keys.MediaSourceKey);
    if (present != map.end()) ApplyMediaSource(present->second);
  }
  RewardChannel::SetAttribution(mediaSource, campaign, subParameter);
}

void AppsFlyerManager::OnDeepLink(const Sdk::AttributionService::DeepLinkResult& result) {
  const Text mediaSource = result.MediaSource.empty() ? std::nullopt : Text(result.MediaSource);
  // Only a link that was found may change the switch, while RewardChannel is told in every case.
  // An empty source is passed as nullopt.
  if (result.Status == Sdk::AttributionService::DeepLinkStatus::Found) ApplyMediaSource(mediaSource);
  RewardChannel::SetAttribution(mediaSource, std::nullopt, std::nullopt);
}

void AppsFlyerManager::ApplyMediaSource(const std::optional<std::string>& mediaSource) {
  // A missing source is compared as an empty text, so it turns the switch off unless the list
  // itself holds an empty entry. Trimming makes " abc " match "abc", but "ABC" does not.
  const std::string text = TextUtils::Trim(mediaSource.value_or(""));
  const auto& list = GameConstants::AdFreeMediaSources();
  const bool adFree = std::find(list.begin(), list.end(), text) != list.end();
  DebugUtils::Log(std::string("AppsFlyerManager: media source ad-free ") + (adFree ? "on" : "off"));
  Framework::ProfileManager::Instance()->SetMediaSourceAdFree(adFree);
}

// With IsInit false again, new events are queued and the next Init runs in full.
void AppsFlyerManager::Reset() {
  Sdk::AttributionService::Get().SetDeepLinkHandler(nullptr);
  IsInit = false;
}
