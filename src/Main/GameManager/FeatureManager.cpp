#include "Main/GameManager/FeatureManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/IntUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/BattleTutorialStep.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/FeatureTutorialStep.h"
#include "Main/GameManager/FeatureUnlockType.h"
#include "Main/GameManager/LifecycleSettings.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ProtagonistManager.h"

namespace {

// The analytics event of each feature's guide steps; Shop has none.
const char* GuideEventFormat(FeatureType feature) {
  switch (feature) {
    case FeatureType::Battle:
      return "guide_init_{0}";
    case FeatureType::Equip:
      return "guide_equip_{0}";
    case FeatureType::Talent:
      return "guide_talent_{0}";
    case FeatureType::Hero:
      return "guide_hero_{0}";
    case FeatureType::Blessing:
      return "guide_rvbuff_{0}";
    case FeatureType::Shop:
      break;
  }
  return nullptr;
}

// Whole days of a span, truncated toward zero.
std::int64_t WholeDays(const Engine::TimeSpan& span) { return span.Ticks() / Engine::TimeSpan::TicksPerDay; }

}  // namespace

struct FeatureManager::Tables {
  struct Feature {
    FeatureType type;
    FeatureUnlockEntity row;
    // (kind, number) in the row's order; a kind at most once.
    std::vector<std::pair<std::int32_t, std::int32_t>> rules;
  };
  std::vector<Feature> features;  // table order

  void Build(const FeatureUnlockEntities& table) {
    features.clear();
    for (const auto& row : table.Data) {
      const auto type = static_cast<FeatureType>(row.FeatureType);
      if (Find(type)) {
        DebugUtils::LogError("FeatureManager: a second unlock row (" + std::to_string(row.Id) + ") for feature " +
                             std::to_string(row.FeatureType) + " is ignored");
        continue;
      }
      Feature feature{type, row, {}};
      if (row.UnlockType.size() != row.UnlockNumber.size()) {
        DebugUtils::LogError("FeatureManager: unlock row " + std::to_string(row.Id) +
                             " has rule kinds and numbers of different lengths; the extra ones are ignored");
      }
      const std::size_t count = std::min(row.UnlockType.size(), row.UnlockNumber.size());
      for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t kind = row.UnlockType[i];
        auto same = [kind](const auto& rule) { return rule.first == kind; };
        if (std::any_of(feature.rules.begin(), feature.rules.end(), same)) {
          DebugUtils::LogError("FeatureManager: unlock row " + std::to_string(row.Id) + " repeats rule kind " +
                               std::to_string(kind) + "; the first one counts");
          continue;
        }
        feature.rules.emplace_back(kind, row.UnlockNumber[i]);
      }
      features.push_back(std::move(feature));
    }
  }

  const Feature* Find(FeatureType type) const {
    for (const auto& f : features) {
      if (f.type == type) return &f;
    }
    return nullptr;
  }
};

FeatureManager::FeatureManager(const FeatureManager& other) : SingletonComponent<FeatureManager>(other) {}

FeatureManager::FeatureManager() = default;
FeatureManager::~FeatureManager() = default;

void FeatureManager::Awake() {
  DontDestroyOnLoad(gameObject());
  Maps();
}

FeatureManager::Tables& FeatureManager::Maps() {
  if (!tables_) {
    tables_ = std::make_unique<Tables>();
    tables_->Build(EntityManager::InstanceRef().TableOrEmpty<FeatureUnlockEntities>());
  }
  return *tables_;
}

void FeatureManager::UseTable(const FeatureUnlockEntities& table) {
  tables_ = std::make_unique<Tables>();
  tables_->Build(table);
}

const FeatureUnlockEntity* FeatureManager::GetFeatureUnlock(FeatureType feature) {
  const auto* found = Maps().Find(feature);
  return found ? &found->row : nullptr;
}

bool FeatureManager::IsFeatureUnlocked(FeatureType feature) {
  return !Maps().Find(feature) || GetFeatureTutorialStep(feature) > 0;
}

std::int32_t FeatureManager::GetFeatureTutorialStep(FeatureType feature) const {
  const std::int32_t* step = PlayerManager::PlayerData().UnlockedFeatureTutorialMap().Find(static_cast<std::int32_t>(feature));
  return step ? *step : -1;
}

void FeatureManager::SetFeatureTutorialStep(FeatureType feature, std::int32_t step) {
  GameDataProxy& data = PlayerManager::PlayerData();
  data.UnlockedFeatureTutorialMap().Set(static_cast<std::int32_t>(feature), step);
  data.Persist(false);
  if (const char* format = GuideEventFormat(feature)) LogEventManager::LogEventFormat(format, step);
}

void FeatureManager::CheckFeatureUnlocks() {
  // Copied: unlocking persists and sends events, whose handlers may come back here.
  const std::vector<Tables::Feature> features = Maps().features;
  GameDataProxy& data = PlayerManager::PlayerData();
  for (const auto& feature : features) {
    if (feature.rules.empty() || IsFeatureUnlocked(feature.type)) continue;
    bool holds = true;
    for (const auto& [kind, number] : feature.rules) {
      switch (static_cast<FeatureUnlockType>(kind)) {
        case FeatureUnlockType::HaveEquip: {
          std::int64_t owned = 0;
          for (const auto& entry : data.EquipCountMap()) owned += entry.second;
          holds = owned >= number;
          break;
        }
        case FeatureUnlockType::ReachLevel:
          holds = ProtagonistManager::Instance()->GetPlayerLevelProgress().Level >= number;
          break;
        case FeatureUnlockType::PassChapter:
          holds = data.CurrentChapter() > number;
          break;
        case FeatureUnlockType::LoseGame:
          holds = data.LostChapterCount() >= number && ChapterManager::PrevResult == ChapterManager::ResultLoss;
          break;
        default:
          break;
      }
      if (!holds) break;
    }
    if (!holds) continue;
    // Battle counts its own steps; both first steps mean "just opened".
    SetFeatureTutorialStep(feature.type, feature.type == FeatureType::Battle
                                             ? static_cast<std::int32_t>(BattleTutorialStep::Init)
                                             : static_cast<std::int32_t>(FeatureTutorialStep::Unlock));
    UnlockToShow.push_back(feature.type);
    // The stage analytics shim has a feature-unlock hook; it sends nothing in this build.
  }
}

bool FeatureManager::ShouldShowMidTutorial() {
  GameDataProxy& data = PlayerManager::PlayerData();
  const Engine::DateTime now = TimeUtils::UtcNow();
  const Engine::DateTime firstOpen = Framework::ProfileManager::Instance()->FirstOpenDate();
  const Engine::DateTime shown = data.MidTutorialShowTime();
  const bool neverShown = shown == Engine::DateTime::MinValue();
  const std::int64_t days = WholeDays(now - firstOpen);
  bool due = false;
  if (days > 6) {
    // At most once per 7-day block counted from the first open.
    const Engine::DateTime blockStart = firstOpen.AddTicks((days / 7) * 7 * Engine::TimeSpan::TicksPerDay);
    due = neverShown || shown <= blockStart;
  } else {
    const Engine::DateTime lastAccess = data.LastAccessedDate();
    if (WholeDays(now - lastAccess) >= 3) due = neverShown || shown <= lastAccess;
  }
  if (due) data.SetMidTutorialShowTime(now);
  return due;
}

std::int32_t FeatureManager::TotalAdCount() {
  const GameDataProxy& data = PlayerManager::PlayerData();
  const std::int64_t total = static_cast<std::int64_t>(data.InterstitialCount()) + data.RewardedVideoCount() +
                             data.TopOnInterstitialCount() + data.TopOnRewardedVideoCount();
  return IntUtils::SaturateToInt32(total);
}

std::int32_t FeatureManager::NextMilestonePoint(std::int32_t point) {
  if (point <= 5) return 20;
  const std::int64_t next = static_cast<std::int64_t>(point) + (point < 500 ? 20 : 100);
  return static_cast<std::int32_t>(std::min<std::int64_t>(next, INT32_MAX));
}

void FeatureManager::LogAdMilestones() {
  GameDataProxy& data = PlayerManager::PlayerData();
  const std::int64_t index = data.CurrentChapter() - 1;
  const std::int64_t ads = TotalAdCount();
  const std::int64_t minutes = static_cast<std::int64_t>(data.OnlineTime() / 60.0f);
  const bool adFree = Framework::ProfileManager::Instance()->IsAdFree();

  std::vector<std::int32_t> reached;
  std::int32_t point = data.MotivateLogLevelNextPoint();
  if (point <= 0) point = 5;
  while (point <= index) {
    const bool met = point == 5 ? data.HasAfRevenue()
                                : minutes >= point / 2 && (adFree || ads >= point / 2 - 5);
    if (!met) break;
    reached.push_back(point);
    const std::int32_t next = NextMilestonePoint(point);
    data.SetMotivateLogLevelNextPoint(next);
    if (next == point) break;  // the top of the range: nothing further can be reached
    point = next;
  }

  bool verified = false;
  if (minutes > 14 && index >= 20 && ads >= 10 && data.VerifiedRewardedCount() <= 0) {
    data.SetVerifiedRewardedCount(data.VerifiedRewardedCount() + 1);
    verified = true;
  }
  if (!reached.empty() || verified) data.Persist(false);

  const std::string format = LifecycleSettings::MilestoneEventFormat();
  for (std::int32_t p : reached) LogEventManager::LogEventFormat(format, p);
  if (verified) {
    LogEventManager::LogEventWithParams("verified_reward_user",
                                        {{"mainlevel", std::to_string(index)}, {"adnum", std::to_string(ads)}});
  }
}
