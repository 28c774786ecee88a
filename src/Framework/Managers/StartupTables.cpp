/*
 * Checks the start-up content in stages and stops at the first problem: folder, build settings,
 * tables, the rows a new player needs, then language files. CheckTables fills tables_, keyed by
 * table type, and CheckStartRows looks its rows up there, so it must run second. Only a run that
 * passes each stage sets sound_, which HandOver requires before it moves the tables on.
 */
#include "Framework/Managers/StartupTables.h"

#include <exception>
#include <filesystem>
#include <set>
#include <typeindex>
#include <utility>
#include <vector>

#include "Assets/Resources.h"
#include "Entities/EntityTables.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Common/GameConstants.h"
#include "Framework/Excel/EntityUtils.h"
#include "Framework/Localization/LocalizationSettings.h"
#include "Main/GameManager/CurrencyItemId.h"

namespace {

// The level a new player's first hero is unlocked at.
constexpr std::int64_t kFirstHeroLevel = 1;

std::string IdText(std::int64_t id) { return std::to_string(id); }

// The row's key as one text ("1,2"); for tables keyed by more than the id. Null when a key
// column is absent.
template <class Row>
std::optional<std::string> KeyText(const Row& row, const std::vector<std::string>& keyColumns) {
  const EntityColumns::Json written = row.WriteColumns(true);
  std::string key;
  for (const auto& column : keyColumns) {
    auto found = written.find(column);
    if (found == written.end()) return std::nullopt;
    if (!key.empty()) key += ",";
    // The dump keeps the quotes of string values, so a comma inside a text is not taken for the
    // separator: the pair a,b and c gives "a,b","c", while a and b,c gives "a","b,c".
    key += found->dump();
  }
  return key;
}

// Tables keyed by Id alone compare the integers directly; the others build a key text for each
// row.
template <class TTable>
std::optional<std::string> RepeatedKey(const TTable& table) {
  const std::vector<std::string> keyColumns = TTable::KeyColumns();
  if (keyColumns.size() == 1 && keyColumns.front() == "Id") {
    std::set<std::int64_t> seen;
    for (const auto& row : table.Data) {
      if (!seen.insert(row.GetId()).second) return "two rows with the Id " + IdText(row.GetId());
    }
    return std::nullopt;
  }
  std::set<std::string> seen;
  for (const auto& row : table.Data) {
    auto key = KeyText(row, keyColumns);
    if (!key) return "a row has no " + keyColumns.front();
    if (!seen.insert(*key).second) return "two rows with the key " + *key;
  }
  return std::nullopt;
}

// Reads, deciphers and parses one table (the loader's own steps, so the table manager can use
// the result as it stands) and checks its keys.
template <class TTable>
std::optional<std::string> LoadChecked(EntityManager::TableMap& tables) {
  // Exceptions from loading or parsing become the problem text here, so the caller handles a
  // broken table like any other fault.
  std::unique_ptr<TTable> table;
  try {
    table = TTable::Parse(EntityUtils::LoadPlainText(TTable::Name));
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  if (!table) return std::string("the resource holds no table");
  // Tested before the table is stored, so tables_ holds only tables whose keys are unique.
  if (auto repeated = RepeatedKey(*table)) return repeated;
  tables.emplace(std::type_index(typeid(TTable)), std::move(table));
  return std::nullopt;
}

// The item ids a loot row can give: its gold (when it pays any), its basic items and every
// entry of its random groups.
std::vector<std::int64_t> ItemsOf(const LootEntity& loot) {
  // The first number of an entry is the item id. With GoldMultis above 0, BasicLoot {{7, 3}} and
  // RandomLoot1 {{9, 1}, {}} the result is Gold, 7, 9: the empty entry is skipped, as front() on
  // it would be undefined. An id listed twice appears twice.
  std::vector<std::int64_t> items;
  if (loot.GoldMultis > 0) items.push_back(static_cast<std::int64_t>(CurrencyItemId::Gold));
  for (const auto* list : {&loot.BasicLoot, &loot.RandomLoot1, &loot.RandomLoot2, &loot.RandomLoot3,
                           &loot.RandomLoot4, &loot.RandomLoot5}) {
    for (const auto& entry : *list) {
      if (!entry.empty()) items.push_back(entry.front());
    }
  }
  return items;
}

}  // namespace

// The cast relies on LoadChecked storing each table under its own type. For a table that was not
// loaded, at() throws std::out_of_range.
template <class T>
const T& StartupTables::Table() const {
  return static_cast<const T&>(*tables_.at(std::type_index(typeid(T))));
}

std::optional<std::string> StartupTables::Check() {
  // A repeated Check starts from nothing: emplace would keep a table of the earlier run, and a
  // sound_ left true would let HandOver pass on a failed one.
  tables_.clear();
  sound_ = false;
  const std::string& root = Engine::Resources::ContentRoot();
  std::error_code ec;
  // This overload reports an error through the status instead of throwing, and both tests below
  // use the same single query.
  const auto status = std::filesystem::status(root, ec);
  if (!std::filesystem::exists(status)) return "the content folder " + root + " does not exist";
  if (!std::filesystem::is_directory(status)) return "the content folder " + root + " is not a folder";
  if (auto problem = BuildSettings::LoadProblem()) return "the build settings file settings.json " + *problem;
  if (auto problem = CheckTables()) {
    // Frees the tables loaded so far; they are of no use after a failure.
    tables_.clear();
    return problem;
  }
  if (auto problem = CheckStartRows()) {
    tables_.clear();
    return problem;
  }
  if (auto problem = LocalizationSettings::FirstProblem()) {
    tables_.clear();
    return problem;
  }
  sound_ = true;
  return std::nullopt;
}

std::optional<std::string> StartupTables::CheckTables() {
// Expands to one block per table of the list. The return inside leaves CheckTables, so the order
// of the list decides which of several broken tables is reported.
#define CHECK_TABLE(Table)                                                        \
  if (auto problem = LoadChecked<Table##Entities>(tables_)) {                     \
    return std::string("table ") + Table##Entities::Name + " cannot be used: " + *problem; \
  }
  ENTITY_TABLE_LIST(CHECK_TABLE)
#undef CHECK_TABLE
  return std::nullopt;
}

std::optional<std::string> StartupTables::CheckStartRows() const {
  const auto& loot = Table<LootEntities>();
  const LootEntity* gift = loot.FindById(GameConstants::NewPlayerLootId);
  if (!gift) return "table Loot has no row " + IdText(GameConstants::NewPlayerLootId) + ", the new player's starter gift";
  const auto& items = Table<ItemEntities>();
  // The random groups are checked in full, so a missing item is found now and not only when its
  // entry is drawn.
  for (std::int64_t item : ItemsOf(*gift)) {
    if (!items.FindById(item)) {
      return "table Item has no row " + IdText(item) + ", an item of the starter gift (loot " + IdText(gift->Id) + ")";
    }
  }

  const RpgChapterEntity* chapter = Table<RpgChapterEntities>().FindById(GameConstants::FirstChapterId);
  if (!chapter) return "table RpgChapter has no row " + IdText(GameConstants::FirstChapterId) + ", the first chapter";
  // Without this test an empty list would pass, because the loop below would have nothing to
  // check.
  if (chapter->Waves.empty()) return "table RpgChapter: the first chapter (" + IdText(chapter->Id) + ") has no waves";
  const auto& waves = Table<RpgChapterWaveEntities>();
  for (std::int64_t wave : chapter->Waves) {
    if (!waves.FindById(wave)) {
      return "table RpgChapterWave has no row " + IdText(wave) + ", a wave of the first chapter (" + IdText(chapter->Id) +
             ")";
    }
  }

  // The new player's hero is the one of the lowest id.
  const auto& heroes = Table<HeroEntities>().Data;
  if (heroes.empty()) return std::string("table Hero has no rows, so the new player would have no hero");
  // Rows may come in any order, so the lowest id is searched for: ids 12, 3, 7 give hero 3, which
  // then needs a HeroLevel row with Id 3 and Sid 1.
  std::int64_t firstHero = heroes.front().Id;
  for (const auto& hero : heroes) firstHero = std::min(firstHero, hero.Id);
  for (const auto& level : Table<HeroLevelEntities>().Data) {
    // Success leaves from inside the loop; reaching its end means that no row matched.
    if (level.Id == firstHero && level.Sid == kFirstHeroLevel) return std::nullopt;
  }
  return "table HeroLevel has no row for hero " + IdText(firstHero) + " at level " + IdText(kFirstHeroLevel) +
         ", the new player's first hero";
}

// A moved-from map has no guaranteed content, hence the clear. Resetting sound_ makes a second
// call do nothing until another Check succeeds.
void StartupTables::HandOver() {
  if (!sound_) return;
  EntityManager::HandOver(std::move(tables_));
  tables_.clear();
  sound_ = false;
}

// The temporary and its tables are gone when this returns; the text is the caller's own.
std::optional<std::string> StartupTables::FirstProblem() { return StartupTables().Check(); }
