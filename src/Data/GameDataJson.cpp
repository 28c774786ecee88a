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

template <class T>
void ReadMember(const Json& doc, const char* key, T& field) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  try {
    T value = Framework::JsonConvert::Read<T>(*it);
    if constexpr (Framework::JsonConvert::IsDictionary<T>::value) {
      field.ReplaceAll(value);
    } else {
      field = std::move(value);
    }
  } catch (const std::exception& e) {
    DebugUtils::LogWarning(std::string("GameData JSON: member \"") + key + "\" ignored, default kept: " + e.what());
  }
}

}  // namespace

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

std::unique_ptr<GameData> GameDataJson::FromJson(std::string_view text) {
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    DebugUtils::LogError("GameData JSON: the text is not a JSON object; no record read");
    return nullptr;
  }
  auto data = std::make_unique<GameData>();
#define READ_SCALAR(Type, Name, Key, Default) ReadMember(doc, Key, data->Name);
#define READ_MAP(Type, Name, Key) ReadMember(doc, Key, data->Name);
  GAME_DATA_FIELDS(READ_SCALAR, READ_MAP)
  BASE_DATA_FIELDS(READ_SCALAR, READ_MAP)
  BASE_DATA_CLOUD_ONLY_FIELDS(READ_SCALAR)
#undef READ_SCALAR
#undef READ_MAP
  return data;
}

std::optional<std::vector<std::uint8_t>> GameDataJson::ToCloudBytes(const GameData& data) {
  return EncryptUtils::EncryptToBytes(ToJson(data));
}

std::unique_ptr<GameData> GameDataJson::FromCloudBytes(std::span<const std::uint8_t> bytes) {
  auto text = EncryptUtils::DecryptBytes(bytes);
  if (!text) {
    DebugUtils::LogError("GameData JSON: the cloud copy does not decrypt; no record read");
    return nullptr;
  }
  return FromJson(*text);
}
