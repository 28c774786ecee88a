/*
 * Routes the ad manager's events to the player record and to the analytics calls. OnEnable ties
 * each event to a handler, and the handlers choose by mediation: Special has its own counters,
 * revenue total and event names, and Common has another set. None is ignored for banners,
 * interstitials and the rewarded counters, but its revenue is booked with Common's. Revenue takes
 * the longest path: threshold events, the stored total, the revenue event, the record's revenue
 * flag and finally the analytics service. The two hooks are static, so they can be set before an
 * instance exists and outlast it.
 */
#include "Main/AdEventHandler.h"

#include <map>

#include "Analytics/AnalyticsService.h"
#include "Framework/Managers/EventName.h"
#include "Framework/Managers/EventParam.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/PlayerManager.h"

namespace {

// Fixed texts of the revenue events.
constexpr const char* kSourceValue = "common";
constexpr const char* kAnalyticsRevenueEvent = "ad_impression";
constexpr const char* kCommonLabel = "common_mediation";
constexpr const char* kSpecialLabel = "special_mediation";

std::int64_t CurrentChapter() { return ChapterManager::Instance()->GetCurrentChapter(); }

// Counts one more display or video in the counter and announces every fifth from the tenth on.
template <class Get, class Set>
void CountAndAnnounce(Get get, Set set, const std::string& format) {
  // The getter and setter come in as member pointers, so one body serves all four counters. A
  // stored 9 becomes 10 and is announced, 10 becomes 11 and is only stored, and 14 becomes 15 and
  // is announced again.
  GameDataProxy& data = PlayerManager::PlayerData();
  const std::int32_t n = (data.*get)() + 1;
  (data.*set)(n);
  if (n > 9 && n % 5 == 0) LogEventManager::LogEventFormat(format, n);
}

}  // namespace

void AdEventHandler::ResetHooks() {
  afterInterstitial_ = nullptr;
  toast_ = nullptr;
}

// Gives the stamp a starting value, so a resume that comes without an earlier pause measures from
// here.
void AdEventHandler::Awake() { pauseTime_ = TimeUtils::UtcNow(); }

void AdEventHandler::OnEnable() {
  // A second enable without a disable between must not subscribe again, or one ad would be counted
  // and its revenue added twice.
  if (!subscriptions_.Empty()) return;
  subscriptions_.Add(AdManager::SdkInitialized, [this] { OnSdkInitialized(); });
  // Builds one logging callback per ad format. It keeps the bare pointer, which stays valid
  // because the arguments below are string literals; a temporary string's text would not last.
  const auto logFailure = [](const char* what) {
    return [what](const std::string& error) { DebugUtils::Log(std::string("Ad load failed (") + what + "): " + error); };
  };
  subscriptions_.Add(AdManager::BannerLoadFailed, logFailure("banner"));
  subscriptions_.Add(AdManager::MrecLoadFailed, logFailure("mrec"));
  subscriptions_.Add(AdManager::InterstitialLoadFailed, logFailure("interstitial"));
  subscriptions_.Add(AdManager::RewardedLoadFailed, logFailure("rewarded"));
  subscriptions_.Add(AdManager::AppOpenLoadFailed, logFailure("app open"));
  subscriptions_.Add(AdManager::BannerShown, [this](MediationType m) { OnBannerShown(m); });
  subscriptions_.Add(AdManager::InterstitialDisplayed, [this](MediationType m) { OnInterstitialDisplayed(m); });
  subscriptions_.Add(AdManager::InterstitialHidden, [this] { OnInterstitialHidden(); });
  subscriptions_.Add(AdManager::RewardGranted,
         [this](RvLogType placement, MediationType m) { OnRewardGranted(placement, m); });
  subscriptions_.Add(AdManager::AdRevenuePaid,
         [this](AdType format, MediationType m, double revenue, const std::string& currency, const std::string& network,
                const std::string& unit, const std::string& adFormat) {
           OnAdRevenuePaid(format, m, revenue, currency, network, unit, adFormat);
         });
  subscriptions_.Add(AdManager::RewardedUnavailable, [this](const std::string& e) { OnRewardedUnavailable(e); });
}

void AdEventHandler::OnDisable() {
  // The callbacks hold a plain this pointer, so they have to be gone before the handler is
  // destroyed.
  subscriptions_.Clear();
}

// Going away stamps the time; coming back after a long absence late enough in the game shows
// an app-open ad. The stamp is not moved on return.
void AdEventHandler::OnApplicationPause(bool paused) {
  if (paused) {
    pauseTime_ = TimeUtils::UtcNow();
    return;
  }
  // Both limits are exclusive: an absence of 121 seconds in chapter 5 asks for the ad, while
  // exactly 120 seconds, or chapter 4 after any absence, does not.
  const double away = (TimeUtils::UtcNow() - pauseTime_).TotalSeconds();
  if (away > AppOpenAbsenceSeconds && CurrentChapter() > AppOpenAfterChapter) {
    if (AdManager* ads = AdManager::ExistingInstance()) ads->ShowAppOpen(MediationType::Common);
  }
}

void AdEventHandler::OnSdkInitialized() {
  // The same chapter limit as on a return to the app, so chapters up to and including 4 get no
  // app-open ad at start either.
  if (CurrentChapter() <= AppOpenAfterChapter) return;
  if (AdManager* ads = AdManager::ExistingInstance()) ads->ShowAppOpen(MediationType::Common);
}

void AdEventHandler::OnBannerShown(MediationType mediation) {
  if (mediation == MediationType::Special) LogEventManager::LogEvent(EventName::ShowAdBannerTopOn);
  if (mediation == MediationType::Common) LogEventManager::LogEvent(EventName::ShowAdBanner);
}

void AdEventHandler::OnInterstitialDisplayed(MediationType mediation) {
  // Without a mediation there is no counter to raise, so the milestones are not looked at either.
  if (mediation == MediationType::None) return;
  if (mediation == MediationType::Special) {
    CountAndAnnounce(&GameDataProxy::TopOnInterstitialCount, &GameDataProxy::SetTopOnInterstitialCount,
                     EventName::InterSumTopOn);
    LogEventManager::LogEvent(EventName::ShowAdIntTopOn);
  } else {
    CountAndAnnounce(&GameDataProxy::InterstitialCount, &GameDataProxy::SetInterstitialCount, EventName::InterSum);
    LogEventManager::LogEvent(EventName::ShowAdInt);
  }
  // Comes after the counter has been stored, so whatever reads the record from here on sees the
  // new count.
  FeatureManager::Instance()->LogAdMilestones();
}

void AdEventHandler::OnRewardGranted(RvLogType placement, MediationType mediation) {
  // The watched video counts as a task even when the mediation is None; the counters, the
  // milestones and the log event below need a real one.
  EventDispatcher::OnRewardVideo();
  if (mediation != MediationType::None) {
    if (mediation == MediationType::Special)
      CountAndAnnounce(&GameDataProxy::TopOnRewardedVideoCount, &GameDataProxy::SetTopOnRewardedVideoCount,
                       EventName::RvSumTopOn);
    else
      CountAndAnnounce(&GameDataProxy::RewardedVideoCount, &GameDataProxy::SetRewardedVideoCount, EventName::RvSum);
    FeatureManager::Instance()->LogAdMilestones();
  }
  LogRewardedShown(placement, mediation);
}

void AdEventHandler::LogRewardedShown(RvLogType placement, MediationType mediation) {
  if (mediation == MediationType::None) return;
  // The placement is sent as the number of its enum value, so renumbering RvLogType would change
  // the meaning of the reports.
  LogEventManager::LogEventWithParams(mediation == MediationType::Special ? EventName::ShowAdRvTopOn : EventName::ShowAdRv,
                                      {{EventParam::Placement, std::to_string(static_cast<int>(placement))}});
}

void AdEventHandler::OnInterstitialHidden() {
  // Calling an empty std::function throws, so the hook is tested first; the toast hook is treated
  // the same way.
  if (afterInterstitial_) afterInterstitial_();
}

void AdEventHandler::OnRewardedUnavailable(const std::string&) {
  if (toast_) toast_(NoVideoToastTag);
}

void AdEventHandler::OnAdRevenuePaid(AdType format, MediationType mediation, double revenue,
                                     const std::string& currency, const std::string& networkName,
                                     const std::string& adUnitId, const std::string& adFormat) {
  const std::string label = EventParam::AdTypeLabel(static_cast<std::int32_t>(format));
  // The split here is Special against the rest, so revenue reported with None goes into the common
  // total.
  if (mediation == MediationType::Special)
    TrackTopOnRevenue(revenue, currency, label);
  else
    TrackRevenue(revenue, currency, label);
  LogFirebaseRevenue(mediation, networkName, adUnitId, adFormat, revenue, currency);
}

// Thresholds are in hundredths of the total's unit, and one is logged when the total passes from
// below it to at least it. With an old total of 0.25 and revenue of 0.5 the range runs from 25 to
// 75: a threshold of 50 is logged, one of 25 was already reached, and one of 80 ends the loop. The
// early break relies on the thresholds being in ascending order. One large payment can log
// several.
void AdEventHandler::LogThresholds(float oldTotal, double revenue, const std::string& format) {
  for (std::int32_t t : EventParam::RevenueThresholds) {
    const auto reached = static_cast<std::int32_t>(static_cast<float>(oldTotal + revenue) * 100.0f);
    if (reached < t) break;
    if (static_cast<std::int32_t>(oldTotal * 100.0f) < t) LogEventManager::LogEventFormat(format, t);
  }
}

void AdEventHandler::TrackRevenue(double revenue, const std::string& currency, const std::string& label) {
  GameDataProxy& data = PlayerManager::PlayerData();
  const float old = data.AdRevenueTotal();
  // Zero or negative revenue moves neither the total nor the thresholds, yet the revenue event
  // below is still sent with the reported amount.
  if (revenue > 0.0) {
    LogThresholds(old, revenue, EventName::Iaa);
    data.SetAdRevenueTotal(static_cast<float>(old + revenue));
  }
  // The map is kept between calls; all four keys are assigned anew each time, so no value of an
  // earlier ad remains. A key that is set only in some cases would need clearing.
  revenueParams_[EventParam::AdRevenue] = EventParam::FormatDouble(revenue);
  revenueParams_[EventParam::Currency] = currency;
  revenueParams_[EventParam::AdMediation] = kSourceValue;
  revenueParams_[EventParam::AdType] = label;
  LogEventManager::LogEventWithParams(EventName::AdRevenue, revenueParams_);
  MarkAfRevenue();
}

// The counterpart of TrackRevenue with its own total, parameter map and event names. Its event
// carries no mediation parameter.
void AdEventHandler::TrackTopOnRevenue(double revenue, const std::string& currency, const std::string& label) {
  GameDataProxy& data = PlayerManager::PlayerData();
  const float old = data.TopOnAdRevenueTotal();
  if (revenue > 0.0) {
    LogThresholds(old, revenue, EventName::IaaTopOn);
    data.SetTopOnAdRevenueTotal(static_cast<float>(old + revenue));
  }
  topOnRevenueParams_[EventParam::AdRevenue] = EventParam::FormatDouble(revenue);
  topOnRevenueParams_[EventParam::Currency] = currency;
  topOnRevenueParams_[EventParam::AdType] = label;
  LogEventManager::LogEventWithParams(EventName::IaaRevenueTopOn, topOnRevenueParams_);
  MarkAfRevenue();
}

void AdEventHandler::MarkAfRevenue() {
  GameDataProxy& data = PlayerManager::PlayerData();
  // The flag is only ever raised here, and testing it first avoids writing the record again for
  // each later ad.
  if (!data.HasAfRevenue()) data.SetHasAfRevenue(true);
}

void AdEventHandler::LogFirebaseRevenue(MediationType mediation, const std::string& networkName,
                                        const std::string& adUnitId, const std::string& adFormat, double revenue,
                                        const std::string& currency) {
  // The revenue goes in as a double, not as text as in the two events above, so the service
  // receives a number.
  const std::map<std::string, Sdk::AnalyticsService::Value> parameters{
      {"ad_platform", std::string(mediation == MediationType::Special ? kSpecialLabel : kCommonLabel)},
      {"ad_source", networkName},
      {"ad_unit_name", adUnitId},
      {"ad_format", adFormat},
      {"value", revenue},
      {"currency", currency},
  };
  Sdk::AnalyticsService::Get().LogEvent(kAnalyticsRevenueEvent, parameters);
}
