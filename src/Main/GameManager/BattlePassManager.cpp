#include "Main/GameManager/BattlePassManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Entities/BattlePassEntities.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/PlayerManager.h"
#include "Runtime/DateTime.h"

namespace {

std::string IdText(std::int64_t id) { return std::to_string(id); }

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

struct BattlePassManager::Timeline {
  struct Bounds {
    std::int64_t Id = 0;
    Engine::DateTime Start;
    Engine::DateTime End;
  };
  // In order of start; rows with the same start keep their table order.
  std::vector<Bounds> periods;

  void Build(const BattlePassEntities& table) {
    std::vector<const BattlePassEntity*> rows;
    for (const BattlePassEntity& row : table.Data) {
      const bool repeated = std::any_of(rows.begin(), rows.end(), [&](const BattlePassEntity* r) { return r->Id == row.Id; });
      if (repeated) {
        DebugUtils::LogError("BattlePassManager: table BattlePass has a second row with id " + IdText(row.Id));
        continue;
      }
      rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BattlePassEntity* a, const BattlePassEntity* b) { return a->StartTime < b->StartTime; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Bounds bounds;
      bounds.Id = rows[i]->Id;
      bounds.Start = i == 0 ? Engine::DateTime::MinValue() : rows[i]->StartTime;
      bounds.End = i + 1 < rows.size() ? rows[i + 1]->StartTime : Engine::DateTime::MaxValue();
      periods.push_back(bounds);
    }
  }

  bool Contains(std::int64_t id) const {
    return std::any_of(periods.begin(), periods.end(), [id](const Bounds& b) { return b.Id == id; });
  }
};

BattlePassManager::BattlePassManager() = default;
BattlePassManager::BattlePassManager(const BattlePassManager& other) : SingletonComponent<BattlePassManager>(other) {}
BattlePassManager::~BattlePassManager() = default;

void BattlePassManager::Awake() {
  // Grants reach the pass from every scene; the manager outlives scene loads.
  DontDestroyOnLoad(gameObject());
  Periods();
}

BattlePassManager::Timeline& BattlePassManager::Periods() {
  if (!timeline_) {
    timeline_ = std::make_unique<Timeline>();
    timeline_->Build(EntityManager::InstanceRef().TableOrEmpty<BattlePassEntities>());
  }
  return *timeline_;
}

std::int64_t BattlePassManager::GetCurrentPeriod() {
  const auto& periods = Periods().periods;
  if (periods.empty()) return 0;
  const Engine::DateTime now = TimeUtils::UtcNow();
  for (const auto& period : periods) {
    if (period.Start <= now && now < period.End) return period.Id;
  }
  // Only the very last tick of time lies outside every window.
  return periods.front().Id;
}

void BattlePassManager::AddPassExp(std::int64_t period, std::int32_t amount) {
  if (!Periods().Contains(period)) {
    DebugUtils::LogError("BattlePassManager: no pass period " + IdText(period) + "; " + std::to_string(amount) +
                         " pass experience not added");
    return;
  }
  auto& expByPeriod = PlayerManager::PlayerData().BattlePassPeriodExpMap();
  const std::int32_t* held = expByPeriod.Find(period);
  expByPeriod.Set(period, SaturatingAdd(held ? *held : 0, amount));
}
