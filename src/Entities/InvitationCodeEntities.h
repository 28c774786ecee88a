#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "InvitationCode" table. One row per invitation code.
// Columns in key order ("A" first).
#define InvitationCode_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, Code) \
  C(std::int64_t, LootId)

ENTITY_TABLE(InvitationCode)
