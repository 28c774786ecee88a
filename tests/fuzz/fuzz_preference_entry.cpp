// Feeds arbitrary texts to the record's loader as one preference entry. The first byte picks
// the property (every kind the record holds: texts, times, maps, lists), the rest is the
// entry's plain text, stored enciphered as the game stores it. Loading never throws or stops;
// what loads must save and load again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
  if (size < 1) return 0;
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  const auto id = static_cast<GameDataProxy::PropertyId>(data[0] % GameDataProxy::PropertyCount);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  GameDataProxy first(std::make_unique<GameData>());
  DataUtils::SetString(first.EntryKey(id), text);
  first.LoadAll();
  if (first.IsLoading()) std::abort();

  // What loaded is written anew and read into a second record: both must be the same.
  first.Save(false);
  GameDataProxy second(std::make_unique<GameData>());
  second.LoadAll();
  if (GameDataJson::ToJson(first.Data()) != GameDataJson::ToJson(second.Data())) std::abort();
  return 0;
}
