// Feeds arbitrary texts to the cipher's decoding side, which reads whatever the preference
// store, the table files and the cloud copy hand it. Beyond not crashing, checks that
// IsBase64 agrees with the decoder and that encryption round-trips any input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/EncryptUtils.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (!BuildSettings::LoadFromFile(CLAWRUN_SETTINGS_FILE)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const bool isBase64 = EncryptUtils::IsBase64(text);
  const auto bytes = EncryptUtils::FromBase64(text);
  if (isBase64 != bytes.has_value()) std::abort();
  if (bytes && EncryptUtils::FromBase64(EncryptUtils::ToBase64(*bytes)) != bytes) std::abort();

  const auto plain = EncryptUtils::Decrypt(text);
  if (plain && !isBase64) std::abort();

  // Anything encrypts and comes back, except that a leading byte-order mark is dropped.
  const auto cipher = EncryptUtils::Encrypt(text);
  if (!cipher) std::abort();
  const auto back = EncryptUtils::Decrypt(*cipher);
  const bool hasBom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  if (!back || *back != (hasBom ? text.substr(3) : text)) std::abort();
  return 0;
}
