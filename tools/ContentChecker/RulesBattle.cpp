// Relation rules of the battle's tables: chapters and waves, enemies, heroes and their levels,
// buffs, the claw board and the mini games.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CheckerApi.h"
#include "Game/Mini/MiniGame3ElementType.h"
#include "RuleHelpers.h"

namespace {

using RuleHelpers::IdsOf;
using RuleHelpers::RequireSprite;
using RuleHelpers::RequireTag;
using RuleHelpers::RowsById;

// HeroOtherType
constexpr std::int64_t kPoison = 1;
constexpr std::int64_t kFreeze = 2;
constexpr std::int64_t kSummon = 3;
constexpr std::int64_t kAssassin = 4;
constexpr std::int64_t kDamageAll = 5;

// The summon's template sits in the hero skeleton catalogue under this id.
constexpr std::int64_t kSummonSkeleton = 500;

// Specials are drawn for the spawn rows 2 to 13, so the claw table needs at least 13 rows.
constexpr std::int64_t kLastSpecialRow = 13;

// A buff whose every price is at most this much of each currency can be paid after the first
// claw round; each hero needs a few of them or its first choices come up empty.
constexpr std::int32_t kEarlyBudget = 2;
// BuffsForEveryHero spells the numbers 3, 2 and 4 out in its messages, so a change to these limits
// must be carried over to those texts.
constexpr std::size_t kEarlyBuffsPerHero = 3;
constexpr std::int32_t kHighQuality = 4;

// The element kinds of the tower's rooms, as the numbers the floor table holds.
constexpr int kAdd = static_cast<int>(MiniGame3ElementType::Add);
constexpr int kMul = static_cast<int>(MiniGame3ElementType::Mul);
constexpr int kSub = static_cast<int>(MiniGame3ElementType::Sub);
constexpr int kDiv = static_cast<int>(MiniGame3ElementType::Div);
constexpr int kEnemy = static_cast<int>(MiniGame3ElementType::Enemy);
constexpr int kBoss = static_cast<int>(MiniGame3ElementType::Boss);

// Pipe tile templates by index: the openings of each in its own orientation (Left 0, Up 1,
// Right 2, Down 3). The pipe scene provides its templates in this order.
const std::vector<std::vector<int>>& PipeTileOpenings() {
  // A tile's place in this list is the number that a board's Sequence holds, so reordering the
  // entries changes what existing boards mean. A quarter turn adds 1 to each side modulo 4: the
  // corner {1, 2} turned once opens {2, 3}. CheckPipes takes the range of legal tile numbers from
  // the size of this list.
  static const std::vector<std::vector<int>> tiles = {
      {1, 3},        // straight
      {1, 2},        // corner
      {0, 1, 2},     // tee
      {0, 1, 2, 3},  // cross
  };
  return tiles;
}

// Gives the first row with this id, or null. The pointer leads into the table held by content, so
// it must not outlive it. BossOpensLastWave skips a null, because ChapterWavesExist already
// reports a wave without a row.
const RpgChapterWaveEntity* FindWave(const ContentSet& content, std::int64_t id) {
  for (const auto& wave : content.Table<RpgChapterWaveEntities>().Data) {
    if (wave.Id == id) return &wave;
  }
  return nullptr;
}

bool Has(const std::vector<std::int64_t>& keys, std::int64_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// ----------------------------------------------------------------------------------- chapters

CHECK_RULE(ChapterIdsInSequence) {
  const auto& chapters = content.Table<RpgChapterEntities>();
  if (chapters.Data.empty()) report.Error("RpgChapter", "the table has no chapter");
  std::int64_t expected = 1;
  for (const auto& row : chapters.Data) {
    if (row.Id != expected) {
      report.Error("RpgChapter", row.Id, "chapter ids must run 1, 2, ... in table order; expected " +
                                             std::to_string(expected));
    }
    // The count goes on after a mismatch, so one gap marks each row behind it: ids 1, 3, 4 give an
    // error at 3 (expected 2) and another at 4 (expected 3).
    ++expected;
  }
}

CHECK_RULE(ChapterWavesExist) {
  const auto waves = IdsOf(content.Table<RpgChapterWaveEntities>());
  for (const auto& row : content.Table<RpgChapterEntities>().Data) {
    if (row.Waves.empty()) report.Error("RpgChapter", row.Id, "Waves is empty");
    for (auto id : row.Waves) {
      if (!waves.count(id)) report.Error("RpgChapter", row.Id, "wave " + std::to_string(id) + " has no row");
    }
  }
}

CHECK_RULE(ChapterBoxes) {
  const auto loots = IdsOf(content.Table<LootEntities>());
  for (const auto& row : content.Table<RpgChapterEntities>().Data) {
    const auto waveCount = static_cast<std::int64_t>(row.Waves.size());
    if (row.BoxNeed.empty()) report.Error("RpgChapter", row.Id, "BoxNeed is empty");
    // The two columns are walked by separate loops below, so a difference in length is reported
    // here without either loop reading past its end.
    if (row.BoxNeed.size() != row.BoxLoot.size()) {
      report.Error("RpgChapter", row.Id, "BoxNeed and BoxLoot differ in length");
    }
    // Starting at 0 makes the first box need at least wave 1. With 5 waves, [2, 5] passes, [0, 5]
    // fails at the 0, and [2, 6] fails because 6 lies beyond the last wave.
    std::int64_t previous = 0;
    for (auto need : row.BoxNeed) {
      if (need <= previous) report.Error("RpgChapter", row.Id, "BoxNeed must rise strictly from 1");
      if (need > waveCount) {
        report.Error("RpgChapter", row.Id,
                     "box at wave " + std::to_string(need) + " lies beyond the chapter's " +
                         std::to_string(waveCount) + " waves");
      }
      // A refused value still becomes the one to compare with: in [3, 1, 2] the 1 is reported, and
      // the 2 then passes because it is above 1.
      previous = need;
    }
    for (auto loot : row.BoxLoot) {
      if (!loots.count(loot)) report.Error("RpgChapter", row.Id, "box loot " + std::to_string(loot) + " has no row");
    }
  }
}

CHECK_RULE(ChapterCoefficients) {
  for (const auto& row : content.Table<RpgChapterEntities>().Data) {
    // The negated form also holds for NaN, which a plain "<= 0" test would let through.
    if (!(row.DefenseCoefficient > 0)) report.Error("RpgChapter", row.Id, "DefenseCoefficient must be above 0");
    if (!(row.GoldCoefficient > 0)) report.Error("RpgChapter", row.Id, "GoldCoefficient must be above 0");
    if (row.MaxRevive < 0) report.Error("RpgChapter", row.Id, "MaxRevive is negative");
  }
}

CHECK_RULE(ChapterMiniGames) {
  const auto games = IdsOf(content.Table<MiniGameBaseEntities>());
  for (const auto& row : content.Table<RpgChapterEntities>().Data) {
    if (row.MiniGameID.empty()) continue;
    // the last choice of such a chapter comes before its second-to-last wave's board
    if (row.Waves.size() < 3) report.Error("RpgChapter", row.Id, "a chapter with a mini game needs at least 3 waves");
    for (const auto& pair : row.MiniGameID) {
      // The continue keeps the reads of pair[0] and pair[1] below inside the entry.
      if (pair.size() != 2) {
        report.Error("RpgChapter", row.Id, "a MiniGameID entry must be [mini game id, weight]");
        continue;
      }
      if (!games.count(pair[0])) {
        report.Error("RpgChapter", row.Id, "mini game " + std::to_string(pair[0]) + " has no row");
      }
      // the pick reads the weight's low 32 bits
      if (static_cast<std::int32_t>(pair[1]) <= 0 || pair[1] != static_cast<std::int32_t>(pair[1])) {
        // The two tests cover different faults. A weight of 4294967297 leaves 1 in its low 32 bits
        // and so passes the first test; only the comparison with the full value refuses it. A
        // weight of 0 or -5 is caught by the first.
        report.Error("RpgChapter", row.Id, "mini game weights must be positive 32-bit numbers");
      }
    }
  }
}

CHECK_RULE(WaveEnemiesAndLoot) {
  const auto enemies = IdsOf(content.Table<EnemyEntities>());
  std::map<std::int64_t, const LootEntity*> loots = RowsById(content.Table<LootEntities>());
  for (const auto& wave : content.Table<RpgChapterWaveEntities>().Data) {
    if (wave.Enemies.empty()) report.Error("RpgChapterWave", wave.Id, "the wave has no battle");
    for (const auto& battle : wave.Enemies) {
      // Ids of 0 or less are empty slots and are skipped: a battle of [0, 12, 0] is fine when
      // enemy 12 exists, while [0, 0] holds no enemy. An unknown id still counts as a filled slot,
      // so it brings one error rather than two.
      bool any = false;
      for (auto id : battle) {
        if (id <= 0) continue;
        any = true;
        if (!enemies.count(id)) report.Error("RpgChapterWave", wave.Id, "enemy " + std::to_string(id) + " has no row");
      }
      if (!any) report.Error("RpgChapterWave", wave.Id, "a battle holds no enemy");
    }
    auto loot = loots.find(wave.Loot);
    if (loot == loots.end()) {
      report.Error("RpgChapterWave", wave.Id, "loot " + std::to_string(wave.Loot) + " has no row");
    } else if (loot->second->LootType != 2) {
      // only loots of type 2 get the run's gold and scroll boosts
      report.Error("RpgChapterWave", wave.Id, "the wave's loot " + std::to_string(wave.Loot) + " is not of LootType 2");
    }
  }
}

// Compares the first enemy of the last wave with the enemies of all waves of its chapter. A
// chapter without waves, a wave without a row and a boss without a row are passed over silently,
// since ChapterWavesExist and WaveEnemiesAndLoot report them.
CHECK_RULE(BossOpensLastWave) {
  const auto enemies = RowsById(content.Table<EnemyEntities>());
  for (const auto& chapter : content.Table<RpgChapterEntities>().Data) {
    if (chapter.Waves.empty()) continue;
    const auto* last = FindWave(content, chapter.Waves.back());
    if (!last) continue;
    // The tests must stay in this order: front() may not be called on an empty list, so each level
    // is checked for emptiness before it is opened.
    if (last->Enemies.empty() || last->Enemies.front().empty() || last->Enemies.front().front() <= 0) {
      report.Error("RpgChapter", chapter.Id, "the last wave's first battle must open with the boss in slot 0");
      continue;
    }
    auto boss = enemies.find(last->Enemies.front().front());
    if (boss == enemies.end()) continue;
    // the boss bar follows the first enemy: it must be the strongest of the chapter
    std::int64_t stronger = 0;
    // The last wave is searched too, including the boss itself, which does no harm because only
    // strictly higher HP counts; an enemy with equal HP is accepted. The first stronger enemy
    // found is kept, so a chapter gets at most one such error.
    for (auto waveId : chapter.Waves) {
      const auto* wave = FindWave(content, waveId);
      if (!wave) continue;
      for (const auto& battle : wave->Enemies) {
        for (auto id : battle) {
          auto enemy = enemies.find(id);
          if (!stronger && enemy != enemies.end() && enemy->second->HpMax > boss->second->HpMax) stronger = id;
        }
      }
    }
    if (stronger) {
      report.Error("RpgChapter", chapter.Id,
                   "enemy " + std::to_string(stronger) + " has more HP than the boss " + std::to_string(boss->first) +
                       " that opens the last wave");
    }
  }
}

CHECK_RULE(ChapterAssets) {
  for (const auto& row : content.Table<RpgChapterEntities>().Data) {
    RequireTag(content, report, "RpgChapter", row.Id, "NameLang", row.NameLang);
    RequireTag(content, report, "RpgChapter", row.Id, "DiffLang", row.DiffLang);
    if (!content.InManifest("backgrounds", row.BgId)) {
      report.Error("RpgChapter", row.Id, "battle background " + std::to_string(row.BgId) + " is not in the backgrounds manifest");
    }
    if (!content.InManifest("backgrounds", row.ImageId)) {
      report.Error("RpgChapter", row.Id, "chapter picture " + std::to_string(row.ImageId) + " is not in the backgrounds manifest");
    }
    if (row.Background < 1) report.Error("RpgChapter", row.Id, "Background counts from 1");
  }
}

// ------------------------------------------------------------------------------------ enemies

CHECK_RULE(EnemyStats) {
  for (const auto& row : content.Table<EnemyEntities>().Data) {
    if (!content.InManifest("skeletons", row.SpineId)) {
      report.Error("Enemy", row.Id, "skeleton " + std::to_string(row.SpineId) + " is not in the skeletons manifest");
    }
    if (!(row.HpMax > 0)) report.Error("Enemy", row.Id, "HpMax must be above 0");
    if (row.Attack < 0 || row.Defense < 0) report.Error("Enemy", row.Id, "Attack and Defense must not be negative");
    // The set drops repeats, so a size below that of the list shows a duplicate: [3, 5, 3] leaves
    // 2 keys out of 3.
    std::set<std::int64_t> keys(row.OtherKey.begin(), row.OtherKey.end());
    if (keys.size() != row.OtherKey.size()) report.Error("Enemy", row.Id, "OtherKey holds a key twice");
  }
}

// ------------------------------------------------------------------------------------- heroes

CHECK_RULE(HeroIds) {
  const auto& heroes = content.Table<HeroEntities>();
  // The return is needed, since the first element of an empty id set may not be read below. The
  // set is sorted, so its first element is the lowest id whatever the order of the rows.
  if (heroes.Data.empty()) {
    report.Error("Hero", "the table has no hero");
    return;
  }
  // the new player starts with the lowest id
  auto lowest = *IdsOf(heroes).begin();
  if (lowest != 1) report.Error("Hero", lowest, "the lowest hero id must be 1 (the starter hero)");
}

CHECK_RULE(HeroAbilities) {
  // Gathers the abilities over all heroes, to be compared with the known five after the loop. A
  // key counts only when it has its own parameter array, because the loop that fills this set
  // stops at the shorter of the two lists.
  std::set<std::int64_t> covered;
  for (const auto& row : content.Table<HeroEntities>().Data) {
    std::set<std::int64_t> keys(row.OtherKey.begin(), row.OtherKey.end());
    if (keys.size() != row.OtherKey.size()) report.Error("Hero", row.Id, "OtherKey holds a key twice");
    if (row.OtherValue.size() < row.OtherKey.size()) {
      report.Error("Hero", row.Id, "every OtherKey needs its OtherValue array (keys without one are dropped)");
    }
    for (std::size_t i = 0; i < row.OtherKey.size() && i < row.OtherValue.size(); ++i) {
      const auto key = row.OtherKey[i];
      const auto& values = row.OtherValue[i];
      covered.insert(key);
      // The emptiness test comes first because values[0] may be read only when there is one.
      // Freeze below guards its two values in the same way: [0.2, 2] passes, while [0.2, 0.5] is
      // refused for less than one turn.
      if (key == kPoison && (values.empty() || !(values[0] > 0))) {
        report.Error("Hero", row.Id, "Poison needs [coefficient] above 0");
      }
      if (key == kFreeze && (values.size() < 2 || !(values[0] > 0) || values[1] < 1)) {
        report.Error("Hero", row.Id, "Freeze needs [chance, turns] with a chance above 0 and 1 turn or more");
      }
    }
    if (Has(row.OtherKey, kSummon)) {
      // the summon's timing and strength are read from the first parameter array
      if (row.OtherKey.front() != kSummon) report.Error("Hero", row.Id, "Summon must be the first OtherKey");
      // Read from index 0 whatever the position of the Summon key, so a misplaced key is judged by
      // the array of another ability and may bring a second error. An array of [3, 0.5] passes: 3
      // attacks and a rate of 0.5.
      if (row.OtherValue.empty() || row.OtherValue.front().size() < 2) {
        report.Error("Hero", row.Id, "a summoning hero needs OtherValue[0] = [attacks needed, rate]");
      } else if (row.OtherValue.front()[0] < 1 || !(row.OtherValue.front()[1] > 0)) {
        report.Error("Hero", row.Id, "a summon needs 1 attack or more and a rate above 0");
      }
    }
    if (Has(row.OtherKey, kAssassin)) {
      // the hit roll walks every parameter array as [extra hits, weight]
      float weights = 0;
      // The arrays of all keys are summed, not just the assassin's own, so a second ability on
      // such a hero must also have two values, and its second value counts as a weight. [[1, 0.5],
      // [2, 0.5]] sums to exactly 1 and passes. A malformed entry stops the sum early, which may
      // bring the weight error as well.
      for (const auto& pair : row.OtherValue) {
        if (pair.size() != 2) {
          report.Error("Hero", row.Id, "an assassin's OtherValue entries must all be [extra hits, weight]");
          break;
        }
        weights += pair[1];
      }
      if (!(weights >= 1)) report.Error("Hero", row.Id, "an assassin's hit weights must sum to 1 or more");
    }
    if (row.Speed > 0) report.Error("Hero", row.Id, "heroes attack from their place: Speed must be 0 or less");
    if (row.SpineId == kSummonSkeleton) report.Error("Hero", row.Id, "skeleton 500 is the summon's, not a hero's");
  }
  for (auto key : {kPoison, kFreeze, kSummon, kAssassin, kDamageAll}) {
    if (!covered.count(key)) {
      report.Error("Hero", "no hero has the ability " + std::to_string(key) + " of HeroOtherType");
    }
  }
}

CHECK_RULE(HeroAssets) {
  // Checked once and apart from the rows, because HeroAbilities forbids a hero to use this
  // skeleton and the loop below would therefore not cover it.
  if (!content.InManifest("skeletons", kSummonSkeleton)) {
    report.Error("Hero", "the summon's skeleton 500 is not in the skeletons manifest");
  }
  for (const auto& row : content.Table<HeroEntities>().Data) {
    if (!content.InManifest("skeletons", row.SpineId)) {
      report.Error("Hero", row.Id, "skeleton " + std::to_string(row.SpineId) + " is not in the skeletons manifest");
    }
    RequireTag(content, report, "Hero", row.Id, "NameLang", row.NameLang);
    RequireSprite(content, report, "Hero", row.Id, "HeadImage", row.HeadImage);
    RequireSprite(content, report, "Hero", row.Id, "LockedHeadImage", row.LockedHeadImage);
    RequireSprite(content, report, "Hero", row.Id, "HeadRoundImage", row.HeadRoundImage);
    RequireSprite(content, report, "Hero", row.Id, "ImageName", row.ImageName);
  }
}

CHECK_RULE(HeroLevels) {
  const auto heroes = IdsOf(content.Table<HeroEntities>());
  // Levels found for each hero: a level row carries the hero in Id and the level in Sid, so Id
  // repeats here and only the pair must be unique.
  std::map<std::int64_t, std::set<std::int64_t>> levels;
  for (const auto& row : content.Table<HeroLevelEntities>().Data) {
    if (!heroes.count(row.Id)) report.Error("HeroLevel", row.Id, "names no hero");
    // insert gives false in second when the level is already in the set, so the test and the
    // recording are one step.
    if (!levels[row.Id].insert(row.Sid).second) {
      report.Error("HeroLevel", row.Id, "level " + std::to_string(row.Sid) + " appears twice");
    }
    if (!(row.HpMax > 0) || !(row.Attack > 0)) {
      report.Error("HeroLevel", row.Id, "level " + std::to_string(row.Sid) + " needs HpMax and Attack above 0");
    }
    if (row.ShardCost < 0 || row.MedalCost < 0) {
      report.Error("HeroLevel", row.Id, "level " + std::to_string(row.Sid) + " has a negative price");
    }
  }
  // the levels an item can give, besides the start at 1
  std::map<std::int64_t, std::int64_t> granted;
  for (const auto& item : content.Table<ItemEntities>().Data) {
    // An item of this type asks for a ladder up to level 7. A hero not seen before starts from 0
    // in the map, and several items for one hero still give 7.
    if (item.Type == 13) granted[item.RelatedID] = std::max<std::int64_t>(granted[item.RelatedID], 7);
  }
  for (auto hero : heroes) {
    // A hero without any level row gets an empty set here. Its top is then at least 1, so the
    // missing level 1 is still reported.
    const auto& have = levels[hero];
    // a level-up goes from L to L + 1, so the ladder must have no gap
    const std::int64_t top = std::max(have.empty() ? 1 : *have.rbegin(), granted[hero]);
    // With rows for levels 1, 2 and 4 the top is 4 and level 3 is reported. If an item grants that
    // hero level 7, the top becomes 7 and levels 3, 5, 6 and 7 are reported.
    for (std::int64_t level = 1; level <= top; ++level) {
      if (!have.count(level)) {
        report.Error("Hero", hero, "has no HeroLevel row for level " + std::to_string(level));
      }
    }
  }
}

CHECK_RULE(HeroesObtainable) {
  std::set<std::int64_t> byItem;
  for (const auto& item : content.Table<ItemEntities>().Data) {
    if (item.Type == 13 || item.Type == 14) byItem.insert(item.RelatedID);
  }
  const auto& heroes = content.Table<HeroEntities>();
  // An empty table has no lowest id to read; HeroIds reports that case.
  if (heroes.Data.empty()) return;
  const auto starter = *IdsOf(heroes).begin();
  for (const auto& row : heroes.Data) {
    if (row.Id == starter) continue;
    // One way to unlock is enough, so the error needs all three to be absent. The starter was
    // skipped above and needs none.
    if (row.CurrencyCost <= 0 && row.BuyCost <= 0 && !byItem.count(row.Id)) {
      report.Error("Hero", row.Id, "cannot be unlocked: no unlock currency, no price and no hero item");
    }
  }
}

// -------------------------------------------------------------------------------------- buffs

CHECK_RULE(BuffRows) {
  std::map<std::int64_t, const HeroEntity*> heroes = RowsById(content.Table<HeroEntities>());
  static const std::set<std::int32_t> currencies = {1, 2, 3, 9};
  // buffs that only one kind of hero can use, by the ability they serve
  static const std::map<std::int32_t, std::int64_t> abilityBuffs = {
      {1006, kPoison}, {1007, kPoison},  {1008, kFreeze},   {1009, kFreeze},   {1010, kFreeze},
      {1011, kSummon}, {1012, kSummon},  {1013, kSummon},   {1014, kAssassin}, {1015, kAssassin}};
  for (const auto& row : content.Table<BuffEntities>().Data) {
    if (row.Weight <= 0) report.Error("Buff", row.Id, "Weight must be above 0");
    if (row.Quality < 1) report.Error("Buff", row.Id, "Quality counts from 1");
    // 0 and -1 tie a buff to no single hero; BuffsForEveryHero counts both for each hero. A
    // positive Type must be the id of an existing hero.
    if (row.Type != 0 && row.Type != -1 && !heroes.count(row.Type)) {
      report.Error("Buff", row.Id, "Type must be 0, -1 or a hero id");
    }
    for (const auto& pair : row.Cost) {
      // The size is tested first so that the two reads stay inside the entry. An empty Cost has no
      // entry to fail and passes, which makes the buff free.
      if (pair.size() != 2 || !currencies.count(pair[0]) || pair[1] <= 0) {
        report.Error("Buff", row.Id, "Cost entries must be [currency 1, 2, 3 or 9, amount above 0]");
      }
    }
    RequireTag(content, report, "Buff", row.Id, "BuffNameLanguage", row.BuffNameLanguage);
    RequireTag(content, report, "Buff", row.Id, "DescLanguage", row.DescLanguage);
    RequireSprite(content, report, "Buff", row.Id, "Image", row.Image);
    // Buffs whose BuffEnum is not in the map serve no special ability and skip this part.
    auto ability = abilityBuffs.find(row.BuffEnum);
    if (ability != abilityBuffs.end()) {
      auto hero = heroes.find(row.Type);
      // A missing hero is tested first, so the pointer is valid both here and in the radius test
      // of the else branch. For example, a buff with BuffEnum 1008 and Type 4 passes only if hero
      // 4 lists key 2 (Freeze) in OtherKey.
      if (hero == heroes.end() || !Has(hero->second->OtherKey, ability->second)) {
        report.Error("Buff", row.Id, "serves the ability " + std::to_string(ability->second) +
                                         ": its Type must be a hero that has it");
      } else if ((row.BuffEnum == 1007 || row.BuffEnum == 1010) && !(hero->second->Radius > 0)) {
        report.Error("Buff", row.Id, "raises the splash radius of a hero whose Radius is 0");
      }
    }
  }
}

CHECK_RULE(BuffsForEveryHero) {
  const auto& buffs = content.Table<BuffEntities>().Data;
  for (const auto& hero : content.Table<HeroEntities>().Data) {
    std::size_t early = 0;
    bool high = false;
    for (const auto& buff : buffs) {
      // Leaves the hero's own buffs and the shared ones, whose Type is 0 or less. A shared buff
      // therefore counts for each hero in turn.
      if (buff.Type > 0 && buff.Type != hero.Id) continue;
      // One price above the limit is enough to lose the mark: [[1, 2], [3, 2]] is cheap, [[1, 1],
      // [3, 3]] is not, and a buff without a price is. Entries of the wrong size are ignored here
      // because BuffRows reports them.
      bool cheap = true;
      for (const auto& pair : buff.Cost) {
        if (pair.size() == 2 && pair[1] > kEarlyBudget) cheap = false;
      }
      if (cheap) ++early;
      // Price plays no part in this mark, so a costly buff of high quality is enough.
      if (buff.Quality >= kHighQuality) high = true;
    }
    if (early < kEarlyBuffsPerHero) {
      report.Error("Hero", hero.Id, "fewer than 3 buffs are affordable early (every price at most 2)");
    }
    // the ExtraBuff special offers only these
    if (!high) report.Error("Hero", hero.Id, "has no buff of quality 4 or more");
  }
}

CHECK_RULE(CurrencyBuffsComplete) {
  // a drawn gem buff is swapped for the first buff of the scarcest gem, so all three must exist
  std::set<std::int32_t> present;
  for (const auto& row : content.Table<BuffEntities>().Data) {
    if (row.BuffEnum >= 104 && row.BuffEnum <= 106) present.insert(row.BuffEnum);
  }
  // The set counts kinds, not rows: two rows of 104 and one of 105 make 2 and fail. Having none of
  // the three is allowed.
  if (!present.empty() && present.size() != 3) {
    report.Error("Buff", "the green, blue and red currency buffs (104, 105, 106) must exist together");
  }
}

CHECK_RULE(BuffRefreshPrices) {
  // The sequence is compared in table order, and the count rises after a mismatch too, so one gap
  // also marks the rows behind it. An empty table passes.
  std::int64_t expected = 1;
  for (const auto& row : content.Table<BuffRefreshEntities>().Data) {
    if (row.Id != expected) report.Error("BuffRefresh", row.Id, "refresh ids must run 1, 2, ...");
    if (row.BallNum < 0) report.Error("BuffRefresh", row.Id, "BallNum is negative");
    ++expected;
  }
}

// --------------------------------------------------------------------------------------- claw

CHECK_RULE(ClawRows) {
  std::size_t mostWaves = 0;
  for (const auto& chapter : content.Table<RpgChapterEntities>().Data) {
    mostWaves = std::max(mostWaves, chapter.Waves.size());
  }
  const auto rows = IdsOf(content.Table<RpgClawBallEntities>());
  // row n is spawned at the claw round of wave n; row 1 sets up a new board
  const auto needed = std::max<std::int64_t>(kLastSpecialRow, static_cast<std::int64_t>(mostWaves));
  // If the longest chapter has 20 waves, rows 1 to 20 are needed; if it has 8, the specials still
  // demand rows 1 to 13. Rows beyond that are allowed.
  for (std::int64_t id = 1; id <= needed; ++id) {
    if (!rows.count(id)) report.Error("RpgClawBall", "row " + std::to_string(id) + " is missing");
  }
  // Shared by both range columns below. The size is tested before the values are read; [0, 0] and
  // [3, 3] are valid, and [4, 2] is not.
  auto range = [&](std::int64_t id, const char* column, const std::vector<std::int32_t>& v) {
    if (v.size() != 2 || v[0] < 0 || v[0] > v[1]) {
      report.Error("RpgClawBall", id, std::string(column) + " must be [min, max] with 0 <= min <= max");
    }
  };
  for (const auto& row : content.Table<RpgClawBallEntities>().Data) {
    range(row.Id, "BallNum", row.BallNum);
    range(row.Id, "GemNum", row.GemNum);
    std::int64_t sum = 0;
    // Kept apart from the sum, which can hide a negative weight: [5, -1, 3] adds up to 7. Single
    // zeros are fine, so [0, 0, 4] passes.
    bool negative = false;
    for (auto w : row.GemWeight) {
      sum += w;
      negative = negative || w < 0;
    }
    if (row.GemWeight.size() != 3 || negative || sum <= 0) {
      report.Error("RpgClawBall", row.Id, "GemWeight must be 3 weights (green, blue, red) with a positive sum");
    }
  }
}

CHECK_RULE(ClawSpecials) {
  const auto& specials = content.Table<SpecialEntities>().Data;
  bool first = false;
  std::set<std::int32_t> types;
  for (const auto& row : specials) {
    // Stays false both when row 1 is absent and when its weight is 0, so the one test after the
    // loop covers both.
    if (row.Id == 1) first = row.Weight > 0;
    if (row.Weight < 0) report.Error("Special", row.Id, "Weight is negative");
    // Only rows that can be drawn count for their type. A type whose rows all weigh 0 is reported
    // below as having no drawable special.
    if (row.Weight > 0) types.insert(row.Type);
    // Harvest, GemFeast and BallFeast pay out Param items
    if ((row.Type == 3 || row.Type == 5 || row.Type == 6) && row.Param <= 0) {
      report.Error("Special", row.Id, "Param must be above 0 for Harvest and the feasts");
    }
  }
  if (!first) report.Error("Special", "row 1 (every player's first special) must exist with a Weight above 0");
  for (std::int32_t type = 1; type <= 6; ++type) {
    if (!types.count(type)) report.Error("Special", "no drawable special of type " + std::to_string(type));
  }
}

// --------------------------------------------------------------------------------- mini games

namespace {

using Room = std::vector<std::vector<float>>;

// h after the room's elements, or none when the hero dies in it.
std::optional<double> EnterRoom(double h, const Room& room) {
  // The elements act in list order, and the order matters. A hero with 10 who meets Add 5 and then
  // Enemy 12 goes to 15, wins and leaves with 27; with the enemy first, 12 is above 10 and the
  // hero dies.
  for (const auto& element : room) {
    // CheckTower reports malformed elements but still runs the search, so they are stepped over
    // here to keep element[1] within bounds.
    if (element.size() < 2) continue;
    const auto type = static_cast<int>(element[0]);
    const double v = element[1];
    switch (type) {
      case kAdd: h += v; break;
      case kMul: h *= v; break;
      case kSub:
        h -= v;
        // Reaching exactly 0 by subtraction is death as well.
        if (h <= 0) return std::nullopt;
        break;
      case kDiv: h /= v; break;
      case kEnemy:
      case kBoss:
        // A tie goes to the hero: 8 against an enemy of 8 wins and leaves 16.
        if (v > h) return std::nullopt;
        h += v;
        break;
      default: break;
    }
  }
  return h;
}

// The hero stays on floor 0 and may always enter the next room of either column, so a tower
// is won when some interleaving of the two columns keeps the hero alive.
bool TowerWinnable(double h, const std::vector<Room>& left, const std::vector<Room>& right, std::size_t i,
                   std::size_t j) {
  // i and j count the rooms already cleared in each column, so a column's own order is fixed and
  // only the mixing of the two is searched. A branch ends where the hero dies, and the first win
  // ends the search. The number of orders grows fast with height: two columns of 10 rooms can be
  // mixed in 184756 ways.
  if (i == left.size() && j == right.size()) return true;
  if (i < left.size()) {
    if (auto next = EnterRoom(h, left[i]); next && TowerWinnable(*next, left, right, i + 1, j)) return true;
  }
  if (j < right.size()) {
    if (auto next = EnterRoom(h, right[j]); next && TowerWinnable(*next, left, right, i, j + 1)) return true;
  }
  return false;
}

// Collects the floors named in Stages, bottom first, splits them into two columns of rooms and
// then searches for a winning order. Without floors, with a floor that has no row or without a
// starting number the search has nothing to work on, so these cases return; faults inside rooms
// are reported and the search still runs.
void CheckTower(const ContentSet& content, Report& report, const MiniGameBaseEntity& game) {
  std::map<std::int64_t, const MiniGameClimbFloorEntity*> floors = RowsById(content.Table<MiniGameClimbFloorEntities>());
  if (game.Stages.empty()) {
    report.Error("MiniGameBase", game.Id, "a tower needs its floors in Stages");
    return;
  }
  std::vector<const MiniGameClimbFloorEntity*> rows;
  for (auto id : game.Stages) {
    auto floor = floors.find(id);
    if (floor == floors.end()) {
      report.Error("MiniGameBase", game.Id, "floor " + std::to_string(id) + " has no row");
      return;
    }
    rows.push_back(floor->second);
  }
  const auto& bottom = *rows.front();
  // Each level is tested for emptiness before its front is read. Only the first number of the
  // first element is used as the hero's start.
  if (bottom.Left.empty() || bottom.Left.front().empty() || !(bottom.Left.front().front() > 0)) {
    report.Error("MiniGameClimbFloor", bottom.Id, "floor 0's Left must hold the hero's starting number above 0");
    return;
  }
  std::vector<Room> left, right;
  bool gap[2] = {false, false};
  for (std::size_t f = 0; f < rows.size(); ++f) {
    // Floor 0's left cell is the hero's own, not a room, so the left column begins at floor 1 and
    // the right one at floor 0. The null stands in for that cell and is skipped below before it is
    // read.
    const Room* cells[2] = {f == 0 ? nullptr : &rows[f]->Left, &rows[f]->right};
    for (int c = 0; c < 2; ++c) {
      if (f == 0 && c == 0) continue;
      const Room* room = cells[c];
      // Once set, the mark stays for the rest of the column. A column of room, room, empty is
      // fine, since nothing stands above the gap; room, empty, room is reported at the third
      // floor.
      if (room->empty()) {
        gap[c] = true;
        continue;
      }
      // a room above an empty cell drops into it only when the hero moves out of its column,
      // and may leave the hero with no neighbour
      if (gap[c]) report.Error("MiniGameClimbFloor", rows[f]->Id, "a room stands above an empty cell of its column");
      for (const auto& element : *room) {
        static const std::set<int> kinds = {kAdd, kMul, kSub, kDiv, kEnemy, kBoss};
        // The size test guards the division test in the else branch too, which reads element[1]
        // only when the element has two values and a known kind.
        if (element.size() != 2 || !kinds.count(static_cast<int>(element[0]))) {
          report.Error("MiniGameClimbFloor", rows[f]->Id, "room elements must be [kind 1-4, 10 or 11, value]");
        } else if (static_cast<int>(element[0]) == kDiv && !(element[1] > 0)) {
          report.Error("MiniGameClimbFloor", rows[f]->Id, "a division needs a value above 0");
        }
      }
      (c == 0 ? left : right).push_back(*room);
    }
  }
  // Needs its own error, because the search calls a tower without rooms won at once.
  if (left.empty() && right.empty()) report.Error("MiniGameBase", game.Id, "the tower has no room to enter");
  if (!TowerWinnable(bottom.Left.front().front(), left, right, 0, 0)) {
    report.Error("MiniGameBase", game.Id, "no order of rooms wins the tower");
  }
}

// Whether some simple path of turned tiles carries water from above the top row to below the
// bottom one: the rotations of the tiles on one simple path are independent of each other.
bool PipeSolvable(int size, const std::vector<std::int32_t>& tiles) {
  const auto& openings = PipeTileOpenings();
  // Tells whether some quarter turn of the tile opens sides a and b together. The straight tile
  // joins 1 and 3 unturned; the corner turns through {1, 2}, {2, 3}, {3, 0} and {0, 1}, so it can
  // join 1 and 2 but never 1 and 3.
  auto joins = [&](int tile, int a, int b) {
    for (int turn = 0; turn < 4; ++turn) {
      bool hasA = false, hasB = false;
      for (int d : openings[static_cast<std::size_t>(tile)]) {
        hasA = hasA || (d + turn) % 4 == a;
        hasB = hasB || (d + turn) % 4 == b;
      }
      if (hasA && hasB) return true;
    }
    return false;
  };
  // Row and column steps indexed by side, in the order used by PipeTileOpenings: side 0 goes one
  // column left, side 3 one row down. Both tables must keep that numbering.
  static const int dr[4] = {0, -1, 0, 1};
  static const int dc[4] = {-1, 0, 1, 0};
  // One mark per tile of the path being tried. The elements are char because the walk takes a
  // plain reference to one, which a vector of bool cannot give.
  std::vector<char> used(static_cast<std::size_t>(size * size), 0);
  // Tries to lead the water on from tile (r, c), which it entered by side entry. It is a
  // std::function so that the lambda can call itself.
  std::function<bool(int, int, int)> walk = [&](int r, int c, int entry) {
    const int tile = tiles[static_cast<std::size_t>(r * size + c)];
    for (int exit = 0; exit < 4; ++exit) {
      if (exit == entry || !joins(tile, entry, exit)) continue;
      // Must come before the bounds test, which would refuse the step below the last row that
      // means success.
      if (r == size - 1 && exit == 3) return true;
      const int nr = r + dr[exit], nc = c + dc[exit];
      if (nr < 0 || nr >= size || nc < 0 || nc >= size) continue;
      auto& mark = used[static_cast<std::size_t>(nr * size + nc)];
      if (mark) continue;
      mark = 1;
      // The water enters the neighbour by the opposite side: leaving by Right (2) enters by Left
      // (0), and leaving by Down (3) enters by Up (1).
      if (walk(nr, nc, (exit + 2) % 4)) return true;
      // Taking the mark back lets another path use this tile; without it, a dead end would block
      // later routes through it.
      mark = 0;
    }
    return false;
  };
  // The water may come in above any column, always through side 1. The walk marks only the tiles
  // it steps to, so the starting tile is marked here, and the fill clears the one left from the
  // column before.
  for (int c = 0; c < size; ++c) {
    std::fill(used.begin(), used.end(), 0);
    used[static_cast<std::size_t>(c)] = 1;
    if (walk(0, c, 1)) return true;
  }
  return false;
}

// Checks the board that Stages names first, then asks whether it can be solved. Size, tile count
// and tile numbers must pass before PipeSolvable runs, because it indexes the board and the
// openings with them unchecked. A bad Time does not touch the search and so does not return.
void CheckPipes(const ContentSet& content, Report& report, const MiniGameBaseEntity& game) {
  if (game.Stages.empty()) {
    report.Error("MiniGameBase", game.Id, "a pipe game needs its board in Stages[0]");
    return;
  }
  const MiniGameRockfallEntity* board = nullptr;
  for (const auto& row : content.Table<MiniGameRockfallEntities>().Data) {
    if (row.Id == game.Stages.front()) board = &row;
  }
  if (!board) {
    report.Error("MiniGameBase", game.Id, "board " + std::to_string(game.Stages.front()) + " has no row");
    return;
  }
  // Size is tested first because a negative number would turn huge when cast. The product is taken
  // in size_t so that a large Size does not overflow int.
  if (board->Size < 1 || board->Sequence.size() != static_cast<std::size_t>(board->Size) * static_cast<std::size_t>(board->Size)) {
    report.Error("MiniGameRockfall", board->Id, "Sequence must hold Size x Size tiles");
    return;
  }
  if (board->Time <= 0) report.Error("MiniGameRockfall", board->Id, "Time must be above 0");
  for (auto tile : board->Sequence) {
    if (tile < 0 || static_cast<std::size_t>(tile) >= PipeTileOpenings().size()) {
      report.Error("MiniGameRockfall", board->Id, "tile " + std::to_string(tile) + " is not a pipe tile template");
      return;
    }
  }
  if (!PipeSolvable(board->Size, board->Sequence)) {
    report.Error("MiniGameRockfall", board->Id, "no turning of the tiles leads the water from top to bottom");
  }
}

}  // namespace

CHECK_RULE(MiniGames) {
  for (const auto& game : content.Table<MiniGameBaseEntities>().Data) {
    // The rows are checked whether or not a chapter offers them, and an unknown Type is an error
    // because there is no check to hand it to.
    if (game.Type == 2) {
      CheckTower(content, report, game);
    } else if (game.Type == 4) {
      CheckPipes(content, report, game);
    } else {
      report.Error("MiniGameBase", game.Id, "Type must be 2 (tower) or 4 (pipes)");
    }
  }
}

CHECK_RULE(BothMiniGamesInChapters) {
  std::map<std::int64_t, std::int32_t> typeOf;
  for (const auto& game : content.Table<MiniGameBaseEntities>().Data) typeOf[game.Id] = game.Type;
  std::map<std::int32_t, int> chapters;
  for (const auto& chapter : content.Table<RpgChapterEntities>().Data) {
    // A set, so a chapter that lists two towers counts once for type 2. One that lists a tower and
    // a pipe game counts once for each type.
    std::set<std::int32_t> types;
    for (const auto& pair : chapter.MiniGameID) {
      // Testing with count first keeps the lookup from adding an unknown game with type 0;
      // ChapterMiniGames reports such a game.
      if (!pair.empty() && typeOf.count(pair[0])) types.insert(typeOf[pair[0]]);
    }
    for (auto type : types) ++chapters[type];
  }
  if (content.Table<RpgChapterEntities>().Data.empty()) return;
  for (std::int32_t type : {2, 4}) {
    // A type that no chapter offers has no entry yet; the lookup creates it as 0, so it is
    // reported like a type with a single chapter.
    if (chapters[type] < 2) {
      report.Error("RpgChapter", "mini game type " + std::to_string(type) + " ends fewer than 2 chapters");
    }
  }
}
