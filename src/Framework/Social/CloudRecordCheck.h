#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "Data/GameData.h"

// The gate a downloaded player record passes before it may replace the local one: its bytes
// decrypt, its text is a JSON object whose every known member reads as its field's type (read
// strictly: the forgiving reader would keep a default for a bad member, which must not reach
// the live record unnoticed), and its counts and ids lie within range: no negative counter,
// chapters, the selected hero, equipped items and owned items known to this build's tables,
// equipment slots 1 to 6. A record that fails is reported and read as no record.
class CloudRecordCheck {
 public:
  static constexpr std::int32_t FirstSlot = 1;
  static constexpr std::int32_t LastSlot = 6;

  // The checked record of the cloud bytes; null (reported) when they fail any check.
  static std::unique_ptr<GameData> Read(std::span<const std::uint8_t> bytes);
  // What is out of range in the record; none when everything is within range.
  static std::optional<std::string> FindOutOfRange(const GameData& data);
};
