#pragma once
#include <cstdint>
#include <vector>

#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"

// The content of an activity as the screens and claims see it: prize boxes, tasks and packs.
// Each is mirrored by one array of 64-bit integers in the record, under its uid
// (row id + (activity id - 1) x 10000); the objects themselves are rebuilt at every start and
// never stored. Reached as ActivityManager::ActivityBox, ::ActivityTask and ::ActivityPack.
struct ActivityBox {
  std::int64_t Uid = 0;
  std::int64_t BoxId = 0;
  std::int64_t ActivityId = 0;
  bool Claimed = false;
};

struct ActivityTask {
  std::int64_t Uid = 0;
  std::int64_t TaskId = 0;
  std::int64_t ActivityId = 0;
  ActivityTaskType Type = ActivityTaskType::EnterGame;
  std::int32_t Progress = 0;
  bool Claimed = false;
  bool Open = false;  // its day has come
  bool Done = false;  // progress has reached the target
  std::int32_t Target = 0;
  std::int32_t Param = 0;  // the level threshold of the counted types
  // Not empty: an event with parameters counts only when every parameter is listed here.
  std::vector<std::int64_t> ExtraIds;
};

struct ActivityPack {
  std::int64_t Uid = 0;
  std::int64_t PackId = 0;
  std::int64_t ActivityId = 0;
  std::int32_t BoughtCount = 0;
  bool Available = false;  // its day has come, or it is always offered
};
