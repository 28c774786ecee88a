#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Framework/Common/ObservableDictionary.h"
#include "Runtime/DateTime.h"

// JSON forms of the record's value types: times as the ISO 8601 round-trip text, maps as
// objects whose member names are the keys as text, arrays as arrays.
//
// Reading is strict where the library would silently convert: a float or a boolean is not an
// integer, an integer out of range is refused, a key must be the whole decimal text. A stored
// value that does not fit its type is a damaged entry, not something to guess at.

namespace Framework::JsonConvert {

// What a strict read throws when the JSON does not hold the expected type.
class JsonValueError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V>
struct IsDictionary<ObservableDictionary<K, V>> : std::true_type {};

template <class T>
struct IsOptionalText : std::false_type {};
template <>
struct IsOptionalText<std::optional<std::string>> : std::true_type {};

template <class T>
std::string KeyToText(const T& key) {
  if constexpr (std::is_same_v<T, std::string>) {
    return key;
  } else {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "map keys are integers or text");
    return std::to_string(key);
  }
}

template <class T>
T KeyFromText(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else {
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || ptr != last) {
      throw JsonValueError("map key is not an integer: '" + text + "'");
    }
    return value;
  }
}

template <class T, class BasicJson>
T Read(const BasicJson& j);

template <class T, class BasicJson>
void ReadInto(const BasicJson& j, T& out) {
  out = Read<T>(j);
}

// Reads a value of type T from j, throwing JsonValueError when j does not hold a T.
template <class T, class BasicJson>
T Read(const BasicJson& j) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw JsonValueError("expected a boolean");
    return j.template get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      auto v = j.template get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw JsonValueError("integer out of range");
      return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
      auto v = j.template get<std::int64_t>();
      if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
        throw JsonValueError("integer out of range");
      }
      return static_cast<T>(v);
    }
    throw JsonValueError("expected an integer");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw JsonValueError("expected a number");
    // 1e39 is a JSON number but no float: it would come back as infinity and be written as null.
    T value = j.template get<T>();
    if (!std::isfinite(value)) throw JsonValueError("number out of range");
    return value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw JsonValueError("expected a text");
    return j.template get<std::string>();
  } else if constexpr (IsOptionalText<T>::value) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) throw JsonValueError("expected a text or null");
    return j.template get<std::string>();
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    if (!j.is_string()) throw JsonValueError("expected a time text");
    auto parsed = Engine::DateTime::ParseIso(j.template get_ref<const std::string&>());
    if (!parsed) throw JsonValueError("not a time: '" + j.template get<std::string>() + "'");
    return *parsed;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) throw JsonValueError("expected an array");
    T values;
    values.reserve(j.size());
    for (const auto& e : j) values.push_back(Read<typename T::value_type>(e));
    return values;
  } else if constexpr (IsDictionary<T>::value) {
    if (!j.is_object()) throw JsonValueError("expected an object");
    using K = typename T::key_type;
    using V = typename T::mapped_type;
    typename T::Map entries;
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A repeated key (possible in hand-made text) keeps the last value, as a parser would.
      entries.Set(KeyFromText<K>(it.key()), Read<V>(it.value()));
    }
    T map;
    map.ReplaceAll(entries);
    return map;
  } else {
    return j.template get<T>();
  }
}

// The library keeps numbers as double, so 0.1f would be written as 0.10000000149011612. Going
// through the float's shortest text keeps the document as people (and other readers) expect,
// and reads back to the same float.
inline double FloatAsWritten(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return static_cast<double>(value);
  double widened = static_cast<double>(value);
  std::from_chars(buffer, end, widened);
  return widened;
}

// Writes a value of the record's types.
template <class BasicJson, class T>
void Write(BasicJson& j, const T& value) {
  if constexpr (IsOptionalText<T>::value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    j = value.ToIsoString();
  } else if constexpr (std::is_same_v<T, float>) {
    j = FloatAsWritten(value);
  } else if constexpr (IsVector<T>::value) {
    j = BasicJson::array();
    for (const auto& e : value) {
      BasicJson item;
      Write(item, e);
      j.push_back(std::move(item));
    }
  } else if constexpr (IsDictionary<T>::value) {
    j = BasicJson::object();
    auto& members = j.template get_ref<typename BasicJson::object_t&>();
    for (const auto& [k, v] : value) {
      BasicJson item;
      Write(item, v);
      // A dictionary's keys are unique, so each is appended without the search for an equal
      // one that the ordered object's insert makes (a linear scan: quadratic over a big map).
      if constexpr (std::is_base_of_v<std::vector<typename BasicJson::object_t::value_type>,
                                      typename BasicJson::object_t>) {
        static_cast<std::vector<typename BasicJson::object_t::value_type>&>(members).emplace_back(KeyToText(k),
                                                                                                  std::move(item));
      } else {
        members.emplace_hint(members.end(), KeyToText(k), std::move(item));
      }
    }
  } else {
    j = value;
  }
}

}  // namespace Framework::JsonConvert

// The hooks the JSON library finds by argument-dependent lookup, so that DataUtils' JSON
// fallback (and j.get<T>()) use the same forms.
namespace Engine {
template <class BasicJson>
  requires nlohmann::detail::is_basic_json<BasicJson>::value
void to_json(BasicJson& j, const DateTime& value) {
  Framework::JsonConvert::Write(j, value);
}
template <class BasicJson>
  requires nlohmann::detail::is_basic_json<BasicJson>::value
void from_json(const BasicJson& j, DateTime& value) {
  value = Framework::JsonConvert::Read<DateTime>(j);
}
}  // namespace Engine

namespace Framework {
template <class BasicJson, class K, class V>
  requires nlohmann::detail::is_basic_json<BasicJson>::value
void to_json(BasicJson& j, const ObservableDictionary<K, V>& map) {
  JsonConvert::Write(j, map);
}
// Reads into a fresh map without notifications; on an error the target is left unchanged.
template <class BasicJson, class K, class V>
  requires nlohmann::detail::is_basic_json<BasicJson>::value
void from_json(const BasicJson& j, ObservableDictionary<K, V>& map) {
  map.ReplaceAll(JsonConvert::Read<ObservableDictionary<K, V>>(j));
}
}  // namespace Framework
