#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Task" table. One row per battle-pass task.
// Columns in key order ("A" first).
#define Task_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, IsDaily) \
  E(std::int32_t, Type, BattlePassTaskType) \
  C(std::int32_t, Pool) \
  C(std::string, DescLanguage) \
  C(std::int32_t, Para1) \
  C(std::int64_t, Para2) \
  C(std::int32_t, BPexp) \
  C(std::int64_t, LootID)

ENTITY_TABLE(Task)
