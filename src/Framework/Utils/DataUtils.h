#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Runtime/DateTime.h"
#include "Storage/PreferenceStore.h"

// The preference codec: one stored encoding per value type (a persisted format), over the
// engine's preference store. Keys are passed through unchanged.
//
//   int32   integer  value ^ M
//   int64   integer  low 32 bits ^ M, read back sign-extended (values beyond 32 bits are reported)
//   float   float    unchanged
//   bool    integer  T (T ^ M == 1) or F (F ^ M == -1)
//   text    text     Encrypt(text); an empty text is not written, the entry keeps what it held
//   time    text     Encrypt(decimal digits of DateTime::ToBinary())
//   other   text     compact JSON (nlohmann::ordered_json, so maps keep their insertion order; to_json/from_json found by ADL), stored as text
//
// Reading never ends the process: an unreadable text gives nullopt, an unreadable time is
// reported and gives nullopt. Only GetObject lets its errors reach the caller (the record proxy
// catches them and keeps its value).
class DataUtils {
 public:
  // The error GetObject throws for an entry that does not decrypt.
  class EntryError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  template <class T>
  static void SetValue(const std::string& key, const T& value);
  static void SetValue(const std::string& key, const char* value) { SetString(key, value ? value : ""); }

  // nullopt: a text that does not decrypt (text, nullable text), a time that is not a number.
  // A missing time entry reads as now; other missing entries read as their zero value.
  template <class T>
  static std::optional<T> GetValue(const std::string& key);

  template <class T>
  static void SetObject(const std::string& key, const T& value) {
    nlohmann::ordered_json j = value;
    SetString(key, j.dump());
  }
  // Throws EntryError when the entry does not decrypt (or is missing) and nlohmann::json's
  // errors when its text is not JSON of type T.
  template <class T>
  static T GetObject(const std::string& key) {
    auto text = GetString(key);
    if (!text || text->empty()) throw EntryError("preference entry '" + key + "' holds no readable text");
    return nlohmann::ordered_json::parse(*text).template get<T>();
  }

  static void SetString(const std::string& key, const std::string& text);
  // The decrypted entry; nullopt when it is missing or does not decrypt. The one-argument form
  // asks the store with the placeholder default, which reads as missing.
  static std::optional<std::string> GetString(const std::string& key);
  static std::optional<std::string> GetString(const std::string& key, const std::string& defaultText);

  static void SetBool(const std::string& key, bool value);
  // A missing entry, or one whose unmasked word is 0, gives defaultValue.
  static bool GetBool(const std::string& key, bool defaultValue);

  static void SetDateTime(const std::string& key, const Engine::DateTime& time);
  // A missing or undecryptable entry gives defaultValue (or now, when that is the minimum time);
  // an entry whose text is not a binary time is reported and gives nullopt.
  static std::optional<Engine::DateTime> GetDateTime(const std::string& key, const Engine::DateTime& defaultValue);

  static void SetInt(const std::string& key, std::int32_t value);
  // A missing entry gives defaultValue.
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
  // Adds to the stored value (a missing entry counts as 0), wrapping like 32-bit arithmetic.
  static void AddInt(const std::string& key, std::int32_t amount);
  static void SetLong(const std::string& key, std::int64_t value);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);

  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue);

  static bool HasKey(const std::string& key);
  // Whether the entry is held in the store kind that T is written in (integer for the int and
  // bool encodings, float, text for all others); false for a missing or unreadable entry.
  template <class T>
  static bool HoldsKindOf(const std::string& key);
  static void DeleteKey(const std::string& key);
  static bool Flush();

 private:
  template <class T>
  struct IsOptionalText : std::false_type {};
};

template <>
struct DataUtils::IsOptionalText<std::optional<std::string>> : std::true_type {};

template <class T>
void DataUtils::SetValue(const std::string& key, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    SetBool(key, value);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    SetInt(key, value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    SetLong(key, value);
  } else if constexpr (std::is_same_v<T, float>) {
    SetFloat(key, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    SetString(key, value);
  } else if constexpr (IsOptionalText<T>::value) {
    if (value) SetString(key, *value);
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    SetDateTime(key, value);
  } else {
    SetObject(key, value);
  }
}

template <class T>
bool DataUtils::HoldsKindOf(const std::string& key) {
  const std::optional<Engine::EntryKind> kind = Engine::PlayerPrefs::KindOf(key);
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
    return kind == Engine::EntryKind::Int;
  } else if constexpr (std::is_same_v<T, float>) {
    return kind == Engine::EntryKind::Float;
  } else {
    return kind == Engine::EntryKind::Text;
  }
}

template <class T>
std::optional<T> DataUtils::GetValue(const std::string& key) {
  if constexpr (std::is_same_v<T, bool>) {
    return GetBool(key, false);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return GetInt(key, 0);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return GetLong(key, 0);
  } else if constexpr (std::is_same_v<T, float>) {
    return GetFloat(key, 0.0f);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return GetString(key);
  } else if constexpr (IsOptionalText<T>::value) {
    auto text = GetString(key);
    if (!text) return std::nullopt;
    return T(std::move(*text));
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    return GetDateTime(key, Engine::DateTime::MinValue());
  } else {
    return GetObject<T>(key);
  }
}
