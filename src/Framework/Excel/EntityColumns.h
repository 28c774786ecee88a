#pragma once
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Framework/Excel/TableEnumNames.h"
#include "Runtime/DateTime.h"

// The values of table columns in JSON: reading with the checks that keep a wrong value from
// loading as something else, and writing in the one form the loader reads back unchanged.
namespace EntityColumns {

using Json = nlohmann::ordered_json;

// A value that does not fit its column.
class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How strictly a value is read. The game reads packed tables (numbers only, any date form its
// reader accepts); the packer reads the readable sources, which may name enum members and must
// give every date its zone.
struct ValueContext {
  const TableEnum* enumNames = nullptr;
  bool source = false;
};

// The column key of a position: "A" for the first column, "B" for the second, ...
inline std::string Letter(std::size_t index) {
  if (index >= 26) throw std::logic_error("a table has at most 26 columns");
  return std::string(1, static_cast<char>('A' + index));
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, std::int64_t>) {
    return "64-bit integer";
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return "32-bit integer";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "text";
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    return "date";
  } else if constexpr (IsVector<T>::value) {
    return "array of " + TypeName<typename T::value_type>();
  } else {
    static_assert(!sizeof(T), "unsupported column type");
  }
}

inline const char* KindOf(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a text";
    case Json::value_t::number_float: return "a float";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

template <class I>
I ReadInteger(const Json& v, const ValueContext& ctx) {
  constexpr int bits = sizeof(I) * 8;
  if (v.is_string() && ctx.source && ctx.enumNames) {
    auto value = ctx.enumNames->ValueOf(v.get<std::string>());
    if (!value) {
      throw ValueError("'" + v.get<std::string>() + "' is not a member of " + ctx.enumNames->typeName);
    }
    return static_cast<I>(*value);
  }
  std::int64_t wide = 0;
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    wide = v.get<std::int64_t>();
  } else if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
      throw ValueError("the value " + std::to_string(u) + " is beyond " + std::to_string(bits) + " bits");
    }
    wide = static_cast<std::int64_t>(u);
  } else if (v.is_number_float()) {
    // An integer too large for 64 bits is parsed as a float; name the real fault.
    double d = v.get<double>();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) >= 9.2233720368547758e18) {
      throw ValueError("the value " + v.dump() + " is beyond 64 bits");
    }
    throw ValueError("a float (" + v.dump() + ") where an integer is needed");
  } else {
    throw ValueError(std::string("expected an integer, found ") + KindOf(v));
  }
  if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max()) {
    throw ValueError("the value " + std::to_string(wide) + " is beyond " + std::to_string(bits) + " bits");
  }
  if (ctx.source && ctx.enumNames && !ctx.enumNames->Has(wide)) {
    throw ValueError(std::to_string(wide) + " is not a value of " + ctx.enumNames->typeName);
  }
  return static_cast<I>(wide);
}

template <class T>
T ReadValue(const Json& v, const ValueContext& ctx);

template <class T>
Json WriteValue(const T& value);

template <class T>
T ReadValue(const Json& v, const ValueContext& ctx) {
  if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::int32_t>) {
    return ReadInteger<T>(v, ctx);
  } else if constexpr (std::is_same_v<T, float>) {
    if (!v.is_number()) throw ValueError(std::string("expected a number, found ") + KindOf(v));
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      throw ValueError("the value " + v.dump() + " does not fit a float");
    }
    return static_cast<float>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) throw ValueError(std::string("expected a text, found ") + KindOf(v));
    return v.get<std::string>();
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    if (!v.is_string()) throw ValueError(std::string("expected a date text, found ") + KindOf(v));
    const auto& text = v.get_ref<const std::string&>();
    auto parsed = Engine::DateTime::ParseIso(text);
    if (!parsed) throw ValueError("'" + text + "' is not an ISO 8601 date");
    if (ctx.source) {
      // A date without a zone would be read as local time on one machine and another: refuse it.
      if (parsed->Kind() == Engine::DateTimeKind::Unspecified) {
        throw ValueError("the date '" + text + "' has no zone (end it in Z or an offset)");
      }
      return parsed->ToUniversalTime();
    }
    return *parsed;
  } else if constexpr (IsVector<T>::value) {
    if (!v.is_array()) throw ValueError(std::string("expected an array, found ") + KindOf(v));
    T out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      try {
        out.push_back(ReadValue<typename T::value_type>(v[i], ctx));
      } catch (const ValueError& e) {
        throw ValueError("element " + std::to_string(i) + ": " + e.what());
      }
    }
    return out;
  } else {
    static_assert(!sizeof(T), "unsupported column type");
  }
}

// Null stands for an absent reference value (a text or an array); numbers and dates need a value.
template <class T>
constexpr bool NullKeepsDefault = std::is_same_v<T, std::string> || IsVector<T>::value;

template <class T>
Json WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    // The shortest text that reads back as this float, so 0.1f is written 0.1.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    *result.ptr = '\0';
    return Json(std::strtod(buffer, nullptr));
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    return Json(value.ToIsoString());
  } else if constexpr (IsVector<T>::value) {
    Json out = Json::array();
    for (const auto& e : value) out.push_back(WriteValue(e));
    return out;
  } else {
    return Json(value);
  }
}

// Finds a row member by its column key: the exact key first, then the first member whose name
// matches without regard to case.
inline const Json* FindMember(const Json& row, const std::string& key) {
  auto exact = row.find(key);
  if (exact != row.end()) return &*exact;
  for (auto it = row.begin(); it != row.end(); ++it) {
    const std::string& name = it.key();
    if (name.size() != key.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      auto a = static_cast<unsigned char>(name[i]);
      auto b = static_cast<unsigned char>(key[i]);
      same = std::tolower(a) == std::tolower(b);
    }
    if (same) return &it.value();
  }
  return nullptr;
}

// Reads column `index` of a packed row into `field`; an absent member keeps the default.
template <class T>
void ReadColumn(const Json& row, std::size_t index, const char* name, T& field) {
  const Json* member = FindMember(row, Letter(index));
  if (!member) return;
  if (member->is_null() && NullKeepsDefault<T>) return;
  try {
    field = ReadValue<T>(*member, ValueContext{});
  } catch (const ValueError& e) {
    throw ValueError(std::string("column ") + name + " (" + Letter(index) + "): " + e.what());
  }
}

// One column of a table as the packer sees it.
struct ColumnSpec {
  std::string letter;
  std::string name;
  std::string typeName;
  const TableEnum* enumNames = nullptr;
  bool nullable = false;  // a null source value stands for an absent one
  // Checks a source value and gives its packed form; throws ValueError.
  Json (*pack)(const Json& value, const TableEnum* enumNames) = nullptr;
};

template <class T>
Json PackValue(const Json& value, const TableEnum* enumNames) {
  return WriteValue<T>(ReadValue<T>(value, ValueContext{enumNames, true}));
}

template <class T>
ColumnSpec MakeColumnSpec(std::size_t index, const char* name, const TableEnum* enumNames) {
  std::string type = TypeName<T>();
  if (enumNames) type += " (" + std::string(enumNames->typeName) + ")";
  return ColumnSpec{Letter(index), name, type, enumNames, NullKeepsDefault<T>, &PackValue<T>};
}

// The column types of the shipped tables. Their readers and writers are compiled once, in
// EntityColumns.cpp, instead of in every file that declares or reads a table; a column of
// another type still works, compiled where it is used.
#define ENTITY_COLUMN_TYPES(X)                \
  X(std::int64_t)                             \
  X(std::int32_t)                             \
  X(float)                                    \
  X(std::string)                              \
  X(Engine::DateTime)                         \
  X(std::vector<std::int32_t>)                \
  X(std::vector<std::int64_t>)                \
  X(std::vector<float>)                       \
  X(std::vector<std::vector<std::int32_t>>)   \
  X(std::vector<std::vector<std::int64_t>>)   \
  X(std::vector<std::vector<float>>)

#define ENTITY_COLUMN_INSTANCES(Prefix, T)                                                  \
  Prefix template T ReadValue<T>(const Json& v, const ValueContext& ctx);                   \
  Prefix template Json WriteValue<T>(const T& value);                                       \
  Prefix template void ReadColumn<T>(const Json& row, std::size_t index, const char* name, T& field); \
  Prefix template ColumnSpec MakeColumnSpec<T>(std::size_t index, const char* name, const TableEnum* enumNames);
#define ENTITY_COLUMN_EXTERN(T) ENTITY_COLUMN_INSTANCES(extern, T)
ENTITY_COLUMN_TYPES(ENTITY_COLUMN_EXTERN)
#undef ENTITY_COLUMN_EXTERN

}  // namespace EntityColumns
