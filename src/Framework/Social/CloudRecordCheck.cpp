/*
 * Turns downloaded cloud bytes into a player record or refuses them. Read decodes strictly first
 * and only then passes the record to FindOutOfRange, which stops at the first fault and returns
 * its text. The caller of Read sees just a null pointer; the reason goes to the log.
 */
#include "Framework/Social/CloudRecordCheck.h"

#include "Data/GameDataJson.h"
#include "Entities/EquipmentEntities.h"
#include "Entities/HeroEntities.h"
#include "Entities/ItemEntities.h"
#include "Entities/RpgChapterEntities.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"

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
  std::string badMember;
  auto data = GameDataJson::FromCloudBytes(bytes, GameDataJson::Reading::Strict, &badMember);
  if (!data) {
    // badMember stays empty when the failure is not tied to one member, so the two texts tell
    // unreadable bytes from a single bad field.
    DebugUtils::LogError(badMember.empty() ? std::string("Cloud copy refused: it does not decrypt or is no record")
                                           : "Cloud copy refused: member \"" + badMember + "\" does not read");
    return nullptr;
  }
  if (auto fault = FindOutOfRange(*data)) {
    DebugUtils::LogError("Cloud copy refused: " + *fault);
    return nullptr;
  }
  return data;
}

std::optional<std::string> CloudRecordCheck::FindOutOfRange(const GameData& d) {
  // The negative check has to come first: the id checks below look only at values above zero, so a
  // CurrentChapter of -3 would slip past them.
  const std::pair<const char*, std::int64_t> counts[] = {
      {"PurchaseCount", d.PurchaseCount}, {"RewardedVideoCount", d.RewardedVideoCount}, {"SaveCount", d.SaveCount},
      {"DataVersion", d.DataVersion},     {"Gold", d.Gold},                             {"Diamond", d.Diamond},
      {"Level", d.Level},                 {"Exp", d.Exp},                               {"CurrentChapter", d.CurrentChapter},
      {"SelectedChapterId", d.SelectedChapterId}, {"SelectedHeroId", d.SelectedHeroId},
  };
  for (const auto& [name, value] : counts) {
    if (value < 0) return std::string(name) + " is negative";
  }
  // Zero skips the lookup and passes, here and for the two selected ids.
  if (d.CurrentChapter > 0 && !Known<RpgChapterEntities>(d.CurrentChapter)) return "CurrentChapter is no chapter";
  if (d.SelectedChapterId > 0 && !Known<RpgChapterEntities>(d.SelectedChapterId)) return "SelectedChapterId is no chapter";
  if (d.SelectedHeroId > 0 && !Known<HeroEntities>(d.SelectedHeroId)) return "SelectedHeroId is no hero";
  for (const auto& [slot, equipId] : d.PosEquippedMap.Entries()) {
    if (slot < FirstSlot || slot > LastSlot) return "an equipment slot is out of range";
    // Slot 3 holding 0 passes without a lookup, while slot 7 is refused before its item is looked
    // at.
    if (equipId < 0 || (equipId > 0 && !Known<EquipmentEntities>(equipId))) return "an equipped item is unknown";
  }
  for (const auto& [itemId, count] : d.ItemCountMap.Entries()) {
    if (count < 0) return "an item count is negative";
    // Zero gets no exemption here, and an entry with a count of 0 still needs a known item.
    if (!Known<ItemEntities>(itemId)) return "an owned item is unknown";
  }
  return std::nullopt;
}
