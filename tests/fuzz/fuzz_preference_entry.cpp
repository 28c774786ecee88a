// Feeds arbitrary values to the record's loader as one preference entry. The first byte picks
// the property (every kind the record holds: texts, times, maps, lists), the second the kind
// the entry is stored as (text, int or float: a damaged or foreign entry need not be of the kind
// the property writes), the rest is the value: a text is stored enciphered as the game stores
// it, an int or a float takes the next four bytes as they are. Loading never throws or stops;
// what loads must save and load again to the same record.
#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Data/GameData.h"
#include "Data/GameDataJson.h"
#include "DataProxy/GameDataProxy.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Storage/PreferenceStore.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (!BuildSettings::LoadFromFile(CLAWRUN_SETTINGS_FILE)) std::abort();
  DebugUtils::SetSink(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  const auto id = static_cast<GameDataProxy::PropertyId>(data[0] % GameDataProxy::PropertyCount);
  const int kind = data[1] % 3;
  const std::uint8_t* value = data + 2;
  const std::size_t valueSize = size - 2;

  GameDataProxy first(std::make_unique<GameData>());
  const std::string key = first.EntryKey(id);
  if (kind == 0) {
    DataUtils::SetString(key, std::string(reinterpret_cast<const char*>(value), valueSize));
  } else {
    std::uint32_t bits = 0;
    std::memcpy(&bits, value, valueSize < sizeof bits ? valueSize : sizeof bits);
    if (kind == 1) {
      Engine::PlayerPrefs::SetInt(key, static_cast<int>(bits));
    } else {
      Engine::PlayerPrefs::SetFloat(key, std::bit_cast<float>(bits));
    }
  }
  first.LoadAll();
  if (first.IsLoading()) std::abort();

  // What loaded is written anew and read into a second record: both must be the same.
  first.Save(false);
  GameDataProxy second(std::make_unique<GameData>());
  second.LoadAll();
  if (GameDataJson::ToJson(first.Data()) != GameDataJson::ToJson(second.Data())) std::abort();
  return 0;
}
