#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The one text cipher of the game: preference entries and their keys, the configuration tables,
// the run snapshot and the cloud copy. AES-128-CBC with PKCS#7 padding; key and IV are the UTF-8
// bytes of the build settings' texts and never change, so equal texts give equal cipher texts
// (the record proxy uses encrypted names as stable entry keys). Cipher text as text is Base64
// with the standard alphabet and padding.
//
// Nothing here throws: every failure is reported through DebugUtils and comes back as nullopt.
class EncryptUtils {
 public:
  static std::optional<std::vector<std::uint8_t>> EncryptToBytes(const std::string& text);
  static std::optional<std::string> Encrypt(const std::string& text);
  // A leading UTF-8 byte-order mark of the plain text is dropped.
  static std::optional<std::string> DecryptBytes(std::span<const std::uint8_t> bytes);
  static std::optional<std::string> Decrypt(const std::string& base64);
  // False for an empty text or one whose length is not a multiple of 4; otherwise whether the
  // text is strict Base64 (standard alphabet, padding only at the end).
  static bool IsBase64(const std::string& text);
  // The value mixed with the preference mask.
  static std::int32_t MaskInt(std::int32_t value);

  static std::string ToBase64(std::span<const std::uint8_t> bytes);
  // Strict decoding; nullopt for anything that is not Base64 as IsBase64 defines it.
  static std::optional<std::vector<std::uint8_t>> FromBase64(const std::string& text);
};
