#pragma once
// The fixture of the activity tests: the progression fixture (fresh record, set clock, seeded
// randomness, persists counted) with the activity, loot and badge managers placed on one
// object, a few small loots, and configuration rows built in code so that a test can start the
// game again with changed rows (Launch).
//
//   Launch({Config(1, {.duration = 7})});
//   Advance(Day); Launch({Config(1, {.version = 2, .duration = 7})});   // the next start
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Entities/ActivityConfigEntities.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "ProgressionFixture.h"

// The activities' process-wide state, put back for every case of the program.
inline const bool kActivityStaticsReset = GameTestFixture::RegisterStaticReset([] {
  ActivityManager::ChapterCollectGemCount = 0;
  ActivityManager::ChapterCollectBallCount = 0;
  ActivityManager::ActivityIdToShow = static_cast<ActivityIDEnum>(0);
  ActivityManager::ClearListeners();
});

class ActivityFixture : public ProgressionFixture {
 public:
  static constexpr double Day = 24 * 3600.0;
  static constexpr double Hour = 3600.0;

  // Loots of the cases: the event score, gold, diamonds.
  static constexpr std::int64_t ScoreLoot = 901;  // 10 of item 203
  static constexpr std::int64_t GoldLoot = 902;   // 100 gold
  static constexpr std::int64_t DiamondLoot = 903;  // 5 diamonds

  struct Window {
    std::int32_t version = 1;
    Engine::DateTime start = Engine::DateTime::MinValue();
    Engine::DateTime end = Engine::DateTime::MinValue();
    std::int32_t duration = 0;
    std::int32_t open = 1;
    std::int32_t loop = 0;
    std::int32_t interval = 0;
    std::vector<std::int32_t> conditionTypes = {};
    std::vector<std::int32_t> conditionValues = {};
  };

  static ActivityConfigEntity Config(std::int64_t id, const Window& w) {
    ActivityConfigEntity row;
    row.Id = id;
    row.Version = w.version;
    row.Name = "activity_name_" + std::to_string(id);
    row.Icon = "icon_activity_" + std::to_string(id);
    row.SpineIndex = static_cast<std::int32_t>(id);
    row.StartTime = w.start;
    row.EndTime = w.end;
    row.DurationDays = w.duration;
    row.Open = w.open;
    row.Loop = w.loop;
    row.IntervalDays = w.interval;
    row.ConditionType = w.conditionTypes;
    row.ConditionValue = w.conditionValues;
    return row;
  }

  static Engine::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return Engine::DateTime(year, month, day, hour, minute, 0, Engine::DateTimeKind::Utc);
  }

 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    UseTable("Loot", R"({"Data": [
      {"Id": 901, "BasicLoot": [[203, 10]]},
      {"Id": 902, "BasicLoot": [[2, 100]]},
      {"Id": 903, "BasicLoot": [[1, 5]]}
    ]})");
  }

  // The managers of the start scene this needs, placed once, so none is made on demand.
  ActivityManager& Activities() {
    if (!managers_) {
      managers_ = Engine::GameObject::Create("Managers");
      Engine::Object::DontDestroyOnLoad(managers_);
      managers_->AddComponent<RedPointManager>();
      managers_->AddComponent<LootManager>();
      managers_->AddComponent<ProtagonistManager>();
      managers_->AddComponent<ActivityManager>();
    }
    return *ActivityManager::Instance();
  }

  // A start of the game with these configuration rows: every activity object is made anew.
  ActivityManager& Launch(const std::vector<ActivityConfigEntity>& rows) {
    Activities().CreateActivities(rows);
    return Activities();
  }

  RedPointManager& Badges() {
    Activities();
    return *RedPointManager::Instance();
  }

  std::int32_t Score() const {
    const std::int32_t* n = const_cast<ActivityFixture*>(this)->Record().ItemCountMap().Find(203);
    return n ? *n : 0;
  }

 private:
  Engine::GameObject* managers_ = nullptr;
};
