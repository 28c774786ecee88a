// Feeds arbitrary bytes to the cloud copy's JSON reader. A document that reads must write and
// read again to the same text: anything else means a value got in that the writer cannot keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Data/GameDataJson.h"
#include "Framework/Utils/DebugUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = [] {
    DebugUtils::SetSink(nullptr);
    return true;
  }();
  (void)silenced;

  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto record = GameDataJson::FromJson(text);
  if (!record) return 0;
  std::string written = GameDataJson::ToJson(*record);
  auto again = GameDataJson::FromJson(written);
  if (!again || GameDataJson::ToJson(*again) != written) std::abort();
  return 0;
}
