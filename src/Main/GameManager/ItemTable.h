#pragma once
#include <cstdint>

#include "Runtime/OrderedMap.h"

// The currency of every reward: item id -> count, in insertion order. Rolls build one, grants
// take one and give back the table of what was granted, and the reward popup shows one.
using ItemTable = Engine::OrderedMap<std::int64_t, std::int32_t>;
