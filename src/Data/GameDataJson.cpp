/*
 * Converts the player record to JSON text and back, and wraps that text in the cipher for the
 * cloud copy. Writing and reading expand the same field lists, so both cover the same members and
 * keys. A read fills a fresh record that already holds the defaults, so a member that is absent or
 * skipped needs no further work.
 */
#include "Data/GameDataJson.h"

#include <nlohmann/json.hpp>

#include "Framework/Common/JsonConvert.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"

namespace {

using Json = nlohmann::ordered_json;

template <class T>
void WriteMember(Json& doc, const char* key, const T& value) {
  Json item;
  Framework::JsonConvert::Write(item, value);
  doc[key] = std::move(item);
}

// Reads one member into its field; false when it does not read (the field keeps its value).
template <class T>
bool ReadMember(const Json& doc, const char* key, T& field, bool strict) {
  auto it = doc.find(key);
  // A missing member counts as read even in a strict read, so a copy written before a field was
  // added still loads.
  if (it == doc.end()) return true;
  try {
    // Converted in full before the field is touched, so a throw leaves the field as it was.
    T value = Framework::JsonConvert::Read<T>(*it);
    if constexpr (Framework::JsonConvert::IsDictionary<T>::value) {
      // A map keeps its own object and only its contents are exchanged; other fields are simply
      // assigned.
      field.ReplaceAll(value);
    } else {
      field = std::move(value);
    }
    return true;
  } catch (const std::exception& e) {
    // A strict read stays quiet here because FromJson reports the failed member itself.
    if (!strict)
      DebugUtils::LogWarning(std::string("GameData JSON: member \"") + key + "\" ignored, default kept: " + e.what());
    return false;
  }
}

}  // namespace

// The ordered document keeps insertion order, so members appear in the order of the field lists.
std::string GameDataJson::ToJson(const GameData& data) {
  Json doc = Json::object();
#define WRITE_SCALAR(Type, Name, Key, Default) WriteMember(doc, Key, data.Name);
#define WRITE_MAP(Type, Name, Key) WriteMember(doc, Key, data.Name);
  GAME_DATA_FIELDS(WRITE_SCALAR, WRITE_MAP)
  BASE_DATA_FIELDS(WRITE_SCALAR, WRITE_MAP)
  BASE_DATA_CLOUD_ONLY_FIELDS(WRITE_SCALAR)
#undef WRITE_SCALAR
#undef WRITE_MAP
  // A nickname that is not valid UTF-8 must not lose the whole copy: such bytes are replaced.
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::unique_ptr<GameData> GameDataJson::FromJson(std::string_view text, Reading reading,
                                                  std::string* failedMember) {
  // The last argument turns parse exceptions off: bad text gives a discarded value, tested next.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    DebugUtils::LogError("GameData JSON: the text is not a JSON object; no record read");
    return nullptr;
  }
  auto data = std::make_unique<GameData>();
  const bool strict = reading == Reading::Strict;
  const char* failed = nullptr;
  // A strict read stops at the first member that does not read.
  const auto read = [&](const char* key, auto& field) {
    // The expanded list still calls this for each remaining field; after a strict failure those
    // calls do nothing.
    if (failed && strict) return;
    // Only the first failing key is kept. It points to a string literal from the lists, so it
    // stays valid after the loop of reads.
    if (!ReadMember(doc, key, field, strict) && !failed) failed = key;
  };
#define READ_SCALAR(Type, Name, Key, Default) read(Key, data->Name);
#define READ_MAP(Type, Name, Key) read(Key, data->Name);
  GAME_DATA_FIELDS(READ_SCALAR, READ_MAP)
  BASE_DATA_FIELDS(READ_SCALAR, READ_MAP)
  BASE_DATA_CLOUD_ONLY_FIELDS(READ_SCALAR)
#undef READ_SCALAR
#undef READ_MAP
  if (failed && strict) {
    DebugUtils::LogError(std::string("GameData JSON: member \"") + failed + "\" does not read; no record read");
    // The only place that writes failedMember: when the text is not an object or does not decrypt,
    // the caller's string stays unchanged.
    if (failedMember) *failedMember = failed;
    return nullptr;
  }
  return data;
}

// A failed encryption passes through as nullopt.
std::optional<std::vector<std::uint8_t>> GameDataJson::ToCloudBytes(const GameData& data) {
  return EncryptUtils::EncryptToBytes(ToJson(data));
}

std::unique_ptr<GameData> GameDataJson::FromCloudBytes(std::span<const std::uint8_t> bytes, Reading reading,
                                                        std::string* failedMember) {
  auto text = EncryptUtils::DecryptBytes(bytes);
  if (!text) {
    DebugUtils::LogError("GameData JSON: the cloud copy does not decrypt; no record read");
    return nullptr;
  }
  return FromJson(*text, reading, failedMember);
}
