#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Common/ObservableDictionary.h"
#include "Runtime/DateTime.h"

// Single-token names for the record's value shapes, so the field lists (macros) carry no commas.
using NullableText = std::optional<std::string>;
using TimeArray = std::vector<Engine::DateTime>;
using IntArray = std::vector<std::int32_t>;
using LongArray = std::vector<std::int64_t>;

using IntBoolMap = Framework::ObservableDictionary<std::int32_t, bool>;
using IntTimeMap = Framework::ObservableDictionary<std::int32_t, Engine::DateTime>;
using IntIntMap = Framework::ObservableDictionary<std::int32_t, std::int32_t>;
using IntLongMap = Framework::ObservableDictionary<std::int32_t, std::int64_t>;
using IntLongArrayMap = Framework::ObservableDictionary<std::int32_t, LongArray>;
using LongBoolMap = Framework::ObservableDictionary<std::int64_t, bool>;
using LongTimeMap = Framework::ObservableDictionary<std::int64_t, Engine::DateTime>;
using LongTimeArrayMap = Framework::ObservableDictionary<std::int64_t, TimeArray>;
using LongIntMap = Framework::ObservableDictionary<std::int64_t, std::int32_t>;
using LongIntArrayMap = Framework::ObservableDictionary<std::int64_t, IntArray>;
using LongLongArrayMap = Framework::ObservableDictionary<std::int64_t, LongArray>;
using TextIntMap = Framework::ObservableDictionary<std::string, std::int32_t>;
