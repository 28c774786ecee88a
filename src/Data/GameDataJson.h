#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Data/GameData.h"

// The cloud copy of the player record: one compact JSON object with a member per field, named
// by the field's short key. Reading is forgiving member by member (a missing member keeps the
// default, an unknown one is ignored, a member of the wrong type keeps the default and is
// reported) but a text that is not a JSON object gives no record at all. A strict read gives no
// record either when a member does not read as its field's type, and names that member.
class GameDataJson {
 public:
  enum class Reading { Forgiving, Strict };

  static std::string ToJson(const GameData& data);
  // Null (reported) when the text is not a JSON object, and in a strict read when a member does
  // not read; `failedMember` (when given) then receives the first such member's key.
  static std::unique_ptr<GameData> FromJson(std::string_view text, Reading reading = Reading::Forgiving,
                                            std::string* failedMember = nullptr);

  // The saved game holds the cipher bytes of the JSON text. Null / nullopt when the cipher fails.
  static std::optional<std::vector<std::uint8_t>> ToCloudBytes(const GameData& data);
  static std::unique_ptr<GameData> FromCloudBytes(std::span<const std::uint8_t> bytes,
                                                  Reading reading = Reading::Forgiving,
                                                  std::string* failedMember = nullptr);
};
