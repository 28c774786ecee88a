#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "ProtagonistHead" table. One row per selectable head picture.
// Columns in key order ("A" first).
#define ProtagonistHead_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, Image) \
  E(std::int32_t, UnlockType, ProtagonistHeadUnlockType) \
  C(std::int64_t, UnlockId)

ENTITY_TABLE(ProtagonistHead)
