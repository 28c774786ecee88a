/*
 * Turns the run record into JSON and back, and holds the few operations the record has of its own.
 * Field-list macros give each record type one visit over its members, and the two recursive
 * templates, Write and Read, choose a form by type: optional, record, map, vector, enum or plain
 * value. Both follow the same branch order, so a form changed in one must be changed in the other.
 * The JSON library enters through to_json and from_json, which start the recursion on the whole
 * record.
 */
#include "Game/GameChapterData.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Framework/Common/JsonConvert.h"
#include "Framework/Excel/TableEnumNames.h"
#include "Framework/Utils/IntUtils.h"
#include "Game/Rpg/CharacterData.h"

namespace {

using Json = nlohmann::ordered_json;
using Framework::JsonConvert::JsonValueError;

// --- the visits of the field lists (declared with each record) ---

#define CLAWRUN_VISIT_FIELD(type, name, init) f(#name, r.name);

// Stripping const lets one visit serve both directions: Write passes a const record, Read a
// mutable one. The macro's expansion uses the parameter names r and f, so they can't be renamed
// here alone.
template <class Record, class F>
  requires std::is_same_v<std::remove_const_t<Record>, InnerData>
void VisitFields(Record& r, F&& f) {
  INNER_DATA_FIELDS(CLAWRUN_VISIT_FIELD)
}

template <class Record, class F>
  requires std::is_same_v<std::remove_const_t<Record>, GameChapterData::SaveBattleData>
void VisitFields(Record& r, F&& f) {
  SAVE_BATTLE_DATA_FIELDS(CLAWRUN_VISIT_FIELD)
}

template <class Record, class F>
  requires std::is_same_v<std::remove_const_t<Record>, GameChapterData::SummonPer>
void VisitFields(Record& r, F&& f) {
  SUMMON_PER_FIELDS(CLAWRUN_VISIT_FIELD)
}

template <class Record, class F>
  requires std::is_same_v<std::remove_const_t<Record>, GameChapterData>
void VisitFields(Record& r, F&& f) {
  GAME_CHAPTER_DATA_FIELDS(CLAWRUN_VISIT_FIELD)
}

#undef CLAWRUN_VISIT_FIELD

// True just for types with a VisitFields overload above, which is how Write and Read tell a record
// from a plain value. A new record type needs its own overload before this point.
template <class T>
concept Record = requires(T& r) { VisitFields(r, [](const char*, auto&) {}); };

// --- enums: values stored as integers, map keys by member name ---

constexpr TableEnumMember kBuffCurrency[] = {{"Red", 1}, {"Blue", 2}, {"Green", 3}, {"White", 9}, {"Special", -1}};
const TableEnum BuffCurrencyNames{"BuffCurrency", kBuffCurrency};

// KeyText and KeyFromText use the result without a null check, so an enum used as a map key needs
// a branch here.
template <class E>
const TableEnum* NamesOf() {
  if constexpr (std::is_same_v<E, BuffType>) return &TableEnumNames::BuffType;
  if constexpr (std::is_same_v<E, BuffCurrency>) return &BuffCurrencyNames;
  if constexpr (std::is_same_v<E, HeroOtherType>) return &TableEnumNames::HeroOtherType;
  if constexpr (std::is_same_v<E, BattlePassTaskType>) return &TableEnumNames::BattlePassTaskType;
  if constexpr (std::is_same_v<E, ActivityTaskType>) return &TableEnumNames::ActivityTaskType;
  return nullptr;
}

// The states are written as integers and must be one of theirs when read back.
template <class E>
bool IsStateValue(std::int64_t v) {
  // The upper bound is the last state of each enum, so a state added after it must move the bound
  // or its stored value is refused. An enum not listed here is refused whatever its value.
  if constexpr (std::is_same_v<E, GameState>) return v >= 0 && v <= static_cast<std::int64_t>(GameState::Lose);
  if constexpr (std::is_same_v<E, RpgState>) return v >= 0 && v <= static_cast<std::int64_t>(RpgState::Lose);
  if constexpr (std::is_same_v<E, PuzzleState>) return v >= 0 && v <= static_cast<std::int64_t>(PuzzleState::Complete);
  return false;
}

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_enum_v<K>) {
    const auto value = static_cast<std::int64_t>(key);
    // A value without a name (none is made by the game) still round-trips as its number.
    if (const char* name = NamesOf<K>()->NameOf(value)) return name;
    return std::to_string(value);
  } else {
    return std::to_string(key);
  }
}

template <class K>
K KeyFromText(const std::string& text) {
  if constexpr (std::is_enum_v<K>) {
    // The name is tried first: "Red" gives 1. Text that is no member name is parsed as the
    // underlying integer, which reads back the numbers KeyText writes for unnamed values.
    if (auto value = NamesOf<K>()->ValueOf(text)) return static_cast<K>(*value);
    using U = std::underlying_type_t<K>;
    return static_cast<K>(Framework::JsonConvert::KeyFromText<U>(text));
  } else {
    return Framework::JsonConvert::KeyFromText<K>(text);
  }
}

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<Engine::OrderedMap<K, V>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// --- writing ---

template <class T>
void Write(Json& j, const T& value) {
  // Optional is tested first so that an empty container is stored as null, distinct from a present
  // but empty one, which becomes {} or [].
  if constexpr (IsOptional<T>::value) {
    if (value) {
      Write(j, *value);
    } else {
      j = nullptr;
    }
  } else if constexpr (Record<const T>) {
    j = Json::object();
    // An ordered_json object keeps insertion order, so the stored members follow the field list.
    // Reordering the list reorders the text, but reading is by name and doesn't depend on it.
    VisitFields(value, [&j](const char* name, const auto& field) { Write(j[name], field); });
  } else if constexpr (IsOrderedMap<T>::value) {
    j = Json::object();
    for (const auto& [key, item] : value) Write(j[KeyText(key)], item);
  } else if constexpr (Framework::JsonConvert::IsVector<T>::value) {
    j = Json::array();
    for (const auto& item : value) {
      Json e;
      Write(e, item);
      j.push_back(std::move(e));
    }
  } else if constexpr (std::is_enum_v<T>) {
    j = static_cast<std::int64_t>(value);
  } else {
    Framework::JsonConvert::Write(j, value);
  }
}

// --- reading ---

template <class T>
void Read(const Json& j, T& out) {
  if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      typename T::value_type value{};
      Read(j, value);
      out = std::move(value);
    }
  } else if constexpr (Record<T>) {
    if (!j.is_object()) throw JsonValueError("expected an object");
    // Filled apart from out, so a missing member gets the record's default rather than whatever
    // out held, and a throw part way leaves out unchanged.
    T value{};
    VisitFields(value, [&j](const char* name, auto& field) {
      auto it = j.find(name);
      if (it == j.end()) return;
      try {
        Read(*it, field);
      } catch (const JsonValueError& e) {
        // Each level puts its name in front while the exception climbs, so a bad stat inside a
        // summon reads "summonPer: data: HpMax: ...". Vectors and maps add no index or key.
        throw JsonValueError(std::string(name) + ": " + e.what());
      }
    });
    out = std::move(value);
  } else if constexpr (IsOrderedMap<T>::value) {
    if (!j.is_object()) throw JsonValueError("expected an object");
    T map;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::value_type::second_type item{};
      Read(it.value(), item);
      map.Set(KeyFromText<typename T::value_type::first_type>(it.key()), std::move(item));
    }
    out = std::move(map);
  } else if constexpr (Framework::JsonConvert::IsVector<T>::value) {
    if (!j.is_array()) throw JsonValueError("expected an array");
    T values;
    for (const auto& e : j) {
      typename T::value_type item{};
      Read(e, item);
      values.push_back(std::move(item));
    }
    out = std::move(values);
  } else if constexpr (std::is_enum_v<T>) {
    // Read at 64 bits and checked before the cast, so an oversized number can't wrap into a valid
    // state.
    auto v = Framework::JsonConvert::Read<std::int64_t>(j);
    if (!IsStateValue<T>(v)) throw JsonValueError("no state " + std::to_string(v));
    out = static_cast<T>(v);
  } else {
    out = Framework::JsonConvert::Read<T>(j);
  }
}

template <class K>
std::int32_t AddClamped(Engine::OrderedMap<K, std::int32_t>& map, K key, std::int32_t amount) {
  // The sum is made in 64 bits before it is narrowed: 2147483647 plus 5 stays 2147483647 instead
  // of turning negative. A key not yet in the map starts from 0.
  map[key] = IntUtils::SaturateToInt32(static_cast<std::int64_t>(map[key]) + amount);
  return map[key];
}

}  // namespace

GameChapterData::SaveBattleData GameChapterData::SaveBattleData::Clone(const CharacterData& fighter) {
  // Each stat through the fighter's getter of the same name, so a hero's carry all its bonuses.
  SaveBattleData d;
// Expands to lines such as d.Speed = fighter.Speed(), so a stat added to the list won't compile
// until CharacterData has a getter of that name.
#define CLAWRUN_CLONE_FIELD(type, name, init) d.name = fighter.name();
  SAVE_BATTLE_DATA_FIELDS(CLAWRUN_CLONE_FIELD)
#undef CLAWRUN_CLONE_FIELD
  return d;
}

void GameChapterData::Init() {
  // emplace also replaces a container that already exists, dropping its contents. An optional
  // field added to the record must be added here too, or it stays null in a new run.
  BuffCurrencyCount.emplace();
  BuffSelectedCount.emplace();
  rollBuffList.emplace();
  BuffStats.emplace();
  BuffData.emplace();
  summonPer.emplace();
  RestCollectionMap.emplace();
  specialCollectionWaveList.emplace();
  TriggeredBattlePassTasks.emplace();
  TriggeredActivityTasks.emplace();
  ChapterCollectCurrencyCount.emplace();
}

void GameChapterData::AddBattlePassTask(BattlePassTaskType type, std::int32_t amount) {
  if (!TriggeredBattlePassTasks) TriggeredBattlePassTasks.emplace();
  AddClamped(*TriggeredBattlePassTasks, type, amount);
}

void GameChapterData::AddActivityTask(ActivityTaskType type, std::int32_t amount) {
  if (!TriggeredActivityTasks) TriggeredActivityTasks.emplace();
  AddClamped(*TriggeredActivityTasks, type, amount);
}

void to_json(nlohmann::ordered_json& j, const GameChapterData& data) { Write(j, data); }

void from_json(const nlohmann::ordered_json& j, GameChapterData& data) { Read(j, data); }
