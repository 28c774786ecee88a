/*
 * Turns typed values into entries of the preference store and back. Texts and times pass through
 * EncryptUtils, integers are XORed with the mask from BuildSettings, flags become one of two
 * marker words, and floats go to the store as they are. An entry does not say which encoding it
 * holds, so a value has to be read with the getter that matches its setter.
 */
#include "Framework/Utils/DataUtils.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Storage/PreferenceStore.h"

namespace {

std::int32_t Mask() { return BuildSettings::PreferenceMask(); }

// Wrapping 32-bit arithmetic without signed overflow.
std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

void DataUtils::SetString(const std::string& key, const std::string& text) {
  // An empty text is never written: the entry keeps what it held.
  if (text.empty()) return;
  // When encryption fails nothing is written and the entry keeps its old text; EncryptUtils has
  // already logged the reason.
  if (auto cipher = EncryptUtils::Encrypt(text)) Engine::PlayerPrefs::SetString(key, *cipher);
}

std::optional<std::string> DataUtils::GetString(const std::string& key) {
  return GetString(key, BuildSettings::PlaceholderDefault());
}

std::optional<std::string> DataUtils::GetString(const std::string& key, const std::string& defaultText) {
  // A defaultText that the store hands back goes through Decrypt like a stored one, so apart from
  // the placeholder it has to be enciphered text.
  auto stored = Engine::PlayerPrefs::GetString(key, defaultText);
  // The placeholder (never Base64) and an empty text stand for a missing entry; they are not
  // decrypted, so a missing entry is not reported as a broken one.
  if (stored.empty() || stored == BuildSettings::PlaceholderDefault()) return std::nullopt;
  return EncryptUtils::Decrypt(stored);
}

void DataUtils::SetBool(const std::string& key, bool value) {
  Engine::PlayerPrefs::SetInt(key, value ? BuildSettings::TrueMarker() : BuildSettings::FalseMarker());
}

bool DataUtils::GetBool(const std::string& key, bool defaultValue) {
  // Reading with M as the default makes a missing entry unmask to 0, which gives the default.
  std::int32_t v = Engine::PlayerPrefs::GetInt(key, Mask()) ^ Mask();
  // The two markers unmask to 1 and -1, so the sign alone decides.
  if (v > 0) return true;
  if (v < 0) return false;
  return defaultValue;
}

void DataUtils::SetDateTime(const std::string& key, const Engine::DateTime& time) {
  SetString(key, std::to_string(time.ToBinary()));
}

std::optional<Engine::DateTime> DataUtils::GetDateTime(const std::string& key, const Engine::DateTime& defaultValue) {
  auto text = GetString(key);
  if (!text || text->empty()) return defaultValue == Engine::DateTime::MinValue() ? TimeUtils::UtcNow() : defaultValue;
  std::int64_t binary = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  auto [ptr, error] = std::from_chars(begin, end, binary);
  // Both tests are needed: from_chars stops at the first character that is not part of the number
  // without an error, so 12x would pass as 12 if ptr were not compared with the end.
  if (error != std::errc() || ptr != end) {
    DebugUtils::LogError(fmt::format("Time entry '{}' does not hold a binary time", key));
    return std::nullopt;
  }
  // A number can parse and still be no valid time; the exception is turned into a logged nullopt
  // here.
  try {
    return Engine::DateTime::FromBinary(binary);
  } catch (const std::exception& e) {
    DebugUtils::LogError(fmt::format("Time entry '{}' holds a time out of range: {}", key, e.what()));
    return std::nullopt;
  }
}

void DataUtils::SetInt(const std::string& key, std::int32_t value) { Engine::PlayerPrefs::SetInt(key, value ^ Mask()); }

std::int32_t DataUtils::GetInt(const std::string& key, std::int32_t defaultValue) {
  // Presence is asked for separately because any 32-bit word can be a masked value, so no default
  // word could mark a missing entry.
  if (!Engine::PlayerPrefs::HasKey(key)) return defaultValue;
  return Engine::PlayerPrefs::GetInt(key, 0) ^ Mask();
}

void DataUtils::AddInt(const std::string& key, std::int32_t amount) {
  std::int32_t current = GetInt(key, 0);
  // The sum is taken in 64 bits, where it cannot overflow, and then cut down: 2147483647 + 1 is
  // stored as -2147483648.
  SetInt(key, Low32(std::int64_t{current} + amount));
}

void DataUtils::SetLong(const std::string& key, std::int64_t value) {
  // The entry holds 32 bits; the stored form stays the low word, but the loss is never silent.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    DebugUtils::LogError(fmt::format("Value {} of entry '{}' is beyond 32 bits; only its low 32 bits are kept",
                                     value, key));
  // For example, 4294967301 is 2^32 + 5 and is kept as 5.
  SetInt(key, Low32(value));
}

std::int64_t DataUtils::GetLong(const std::string& key, std::int64_t defaultValue) {
  if (!Engine::PlayerPrefs::HasKey(key)) return defaultValue;
  // The XOR is done in 32 bits and the result is widened with its sign, so a stored -1 reads back
  // as -1 and not as 4294967295.
  return std::int64_t{Engine::PlayerPrefs::GetInt(key, 0) ^ Mask()};
}

void DataUtils::SetFloat(const std::string& key, float value) { Engine::PlayerPrefs::SetFloat(key, value); }

float DataUtils::GetFloat(const std::string& key, float defaultValue) {
  return Engine::PlayerPrefs::GetFloat(key, defaultValue);
}

bool DataUtils::HasKey(const std::string& key) { return Engine::PlayerPrefs::HasKey(key); }
void DataUtils::DeleteKey(const std::string& key) { Engine::PlayerPrefs::DeleteKey(key); }
bool DataUtils::Flush() { return Engine::PlayerPrefs::Flush(); }
