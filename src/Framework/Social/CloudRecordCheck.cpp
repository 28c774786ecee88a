#include "Framework/Social/CloudRecordCheck.h"

#include <nlohmann/json.hpp>

#include "Data/GameDataJson.h"
#include "Entities/EquipmentEntities.h"
#include "Entities/HeroEntities.h"
#include "Entities/ItemEntities.h"
#include "Entities/RpgChapterEntities.h"
#include "Framework/Common/JsonConvert.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"

namespace {

// An id must be a row of the table; without the tables (or a table that did not load) nothing
// is checked.
template <class Table>
bool Known(std::int64_t id) {
  EntityManager* tables = EntityManager::ExistingInstance();
  if (!tables) return true;
  const Table& table = tables->TableOrEmpty<Table>();
  return table.Data.empty() || table.FindById(id) != nullptr;
}

}  // namespace

std::unique_ptr<GameData> CloudRecordCheck::Read(std::span<const std::uint8_t> bytes) {
  auto text = EncryptUtils::DecryptBytes(bytes);
  if (!text) {
    DebugUtils::LogError("Cloud copy refused: it does not decrypt");
    return nullptr;
  }
  if (auto bad = FindBadMember(*text)) {
    DebugUtils::LogError("Cloud copy refused: member \"" + *bad + "\" does not read");
    return nullptr;
  }
  auto data = GameDataJson::FromJson(*text);
  if (!data) return nullptr;
  if (auto fault = FindOutOfRange(*data)) {
    DebugUtils::LogError("Cloud copy refused: " + *fault);
    return nullptr;
  }
  return data;
}

std::optional<std::string> CloudRecordCheck::FindBadMember(const std::string& json) {
  const auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  std::optional<std::string> bad;
  auto check = [&]<class T>(const char* key) {
    if (bad) return;
    auto it = doc.find(key);
    if (it == doc.end()) return;
    try {
      (void)Framework::JsonConvert::Read<T>(*it);
    } catch (const std::exception&) {
      bad = key;
    }
  };
#define CHECK_SCALAR(Type, Name, Key, Default) check.template operator()<Type>(Key);
#define CHECK_MAP(Type, Name, Key) check.template operator()<Type>(Key);
  GAME_DATA_FIELDS(CHECK_SCALAR, CHECK_MAP)
  BASE_DATA_FIELDS(CHECK_SCALAR, CHECK_MAP)
  BASE_DATA_CLOUD_ONLY_FIELDS(CHECK_SCALAR)
#undef CHECK_SCALAR
#undef CHECK_MAP
  return bad;
}

std::optional<std::string> CloudRecordCheck::FindOutOfRange(const GameData& d) {
  const std::pair<const char*, std::int64_t> counts[] = {
      {"PurchaseCount", d.PurchaseCount}, {"RewardedVideoCount", d.RewardedVideoCount}, {"SaveCount", d.SaveCount},
      {"DataVersion", d.DataVersion},     {"Gold", d.Gold},                             {"Diamond", d.Diamond},
      {"Level", d.Level},                 {"Exp", d.Exp},                               {"CurrentChapter", d.CurrentChapter},
      {"SelectedChapterId", d.SelectedChapterId}, {"SelectedHeroId", d.SelectedHeroId},
  };
  for (const auto& [name, value] : counts) {
    if (value < 0) return std::string(name) + " is negative";
  }
  if (d.CurrentChapter > 0 && !Known<RpgChapterEntities>(d.CurrentChapter)) return "CurrentChapter is no chapter";
  if (d.SelectedChapterId > 0 && !Known<RpgChapterEntities>(d.SelectedChapterId)) return "SelectedChapterId is no chapter";
  if (d.SelectedHeroId > 0 && !Known<HeroEntities>(d.SelectedHeroId)) return "SelectedHeroId is no hero";
  for (const auto& [slot, equipId] : d.PosEquippedMap.Entries()) {
    if (slot < FirstSlot || slot > LastSlot) return "an equipment slot is out of range";
    if (equipId < 0 || (equipId > 0 && !Known<EquipmentEntities>(equipId))) return "an equipped item is unknown";
  }
  for (const auto& [itemId, count] : d.ItemCountMap.Entries()) {
    if (count < 0) return "an item count is negative";
    if (!Known<ItemEntities>(itemId)) return "an owned item is unknown";
  }
  return std::nullopt;
}
