#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "RpgChapter" table. One row per chapter; Id is the chapter number (1, 2, ...).
// Columns in key order ("A" first).
#define RpgChapter_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, NameLang) \
  C(std::string, DiffLang) \
  C(std::int64_t, ImageId) \
  C(std::int32_t, Background) \
  C(std::vector<std::int64_t>, Waves) \
  C(std::int32_t, MaxRevive) \
  C(float, DefenseCoefficient) \
  C(float, GoldCoefficient) \
  C(std::vector<std::int32_t>, BoxNeed) \
  C(std::vector<std::int64_t>, BoxLoot) \
  C(std::int32_t, RVForAllAtts) \
  C(std::int64_t, BgId) \
  C(std::vector<std::vector<std::int64_t>>, MiniGameID)

ENTITY_TABLE(RpgChapter)
