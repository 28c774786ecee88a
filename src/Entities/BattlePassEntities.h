#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "BattlePass" table. One row per battle-pass period.
// Columns in key order ("A" first).
#define BattlePass_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(Engine::DateTime, StartTime) \
  C(std::int64_t, Vip1PurchaseId) \
  C(std::int64_t, Vip2PurchaseId)

ENTITY_TABLE(BattlePass)
