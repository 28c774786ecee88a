/*
 * Tests the content checker from both sides: the unaltered data set must come out clean, and a
 * data set with one fault must yield the finding that names it. Table faults are parameter rows,
 * each with a table name, an edit of that table's JSON rows and a piece of the expected message,
 * and one shared test body sends them through the fixture's Check. Tests of loading itself skip
 * Check: they write the real tables with WriteRealTables, damage the folder and then call
 * LoadContent, in that order. Language file faults reach the written folder through Check's third
 * argument, while the sound rule runs on a ContentSet filled by hand, with no folder involved.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "CheckedContent.h"
#include "Framework/Common/BuildSettings.h"
#include "Main/AudioHandler.h"
#include "RulesAudio.h"

namespace {

using Rows = SourceJson;

TEST_F(CheckedContentTest, TheRealDataSetPassesEveryRule) {
  // Rules register themselves from static objects; a link that drops them would pass anything.
  ASSERT_FALSE(CheckRules().empty());
  // With an empty table name and no edit the real tables are packed as they stand, so a finding
  // here means that the data and the rules disagree, not that a case below is wrong.
  const auto outcome = Check("", nullptr);
  // The three lists are tested apart because a fault may land in just one of them. EXPECT lets one
  // run report on all three, and each message carries the full listing.
  EXPECT_TRUE(outcome.loadErrors.empty()) << outcome.Listing();
  EXPECT_TRUE(outcome.logged.empty()) << outcome.Listing();
  EXPECT_TRUE(outcome.errors.empty()) << outcome.Listing();
}

// One broken relation of the data set: the table to alter, how, and a part of the one finding
// that must name it (other findings that follow from the same fault may come with it).
struct BrokenRelation {
  // Also becomes the test's name through CaseName. GoogleTest refuses duplicate names, so within
  // one instantiation two descriptions must still differ after punctuation and spaces have turned
  // into underscores.
  const char* what;
  // The table that is edited, which need not be the one the finding names: pointing Item 302 at
  // hero 1 is reported at Hero Id 1, and emptying a wave's boss slot in RpgChapterWave is reported
  // at RpgChapter Id 1.
  const char* table;
  // Receives the whole row array, so a case can drop, add or reorder rows as well as change a
  // field.
  RowsEdit edit;
  // A fragment is enough. The case of the boss behind a weaker enemy leaves out the start of its
  // message, and the battle pass gap stops in the middle of it.
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenRelation. Without it a failing case would print its parameter as raw bytes.
void PrintTo(const BrokenRelation& c, std::ostream* os) { *os << c.what << " (" << c.table << ")"; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class CheckerFinds : public CheckedContentTest, public ::testing::WithParamInterface<BrokenRelation> {};

// One body serves the three instantiations below, so a new broken relation needs only a new row in
// one of them. The list of logged errors is not tested here: a case may make the loader log
// something and still pass.
TEST_P(CheckerFinds, TheBrokenRelation) {
  const auto& c = GetParam();
  const auto outcome = Check(c.table, c.edit);
  // An edit has to leave the table loadable. If loading failed, the rule would not see the altered
  // rows, and the absent finding would point at the rule instead of at the edit, so the test stops
  // here.
  ASSERT_TRUE(outcome.loadErrors.empty()) << outcome.Listing();
  EXPECT_TRUE(outcome.Has(c.expected)) << "expected \"" << c.expected << "\" among:\n" << outcome.Listing();
}

// Rows::array states that an array is meant; nlohmann turns a plain braced list into an object
// when its entries are all pairs that start with a string. It also keeps the outer level around a
// single entry: Rows::array({Pair(1, 0)}) is [[1, 0]].
Rows Pair(std::int64_t a, std::int64_t b) { return Rows::array({a, b}); }
Rows Triple(std::int64_t a, std::int64_t b, std::int64_t c) { return Rows::array({a, b, c}); }

// A test name made of the case's description.
std::string CaseName(const ::testing::TestParamInfo<BrokenRelation>& info) {
  // GoogleTest accepts only letters, digits and underscores in a parameter name, so "box beyond
  // the chapter's waves" becomes "box_beyond_the_chapter_s_waves".
  std::string name = info.param.what;
  for (char& c : name) {
    // std::isalnum is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII text; the cast keeps the argument in range.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The edits lean on values of the real rows, so a change to those rows can call for new numbers
// here. Each aims at one rule: chapter 1 has 5 waves, so BoxNeed {2, 2, 5} stays in bounds and
// fails only to rise, while {2, 3, 6} rises but passes wave 5. Skeletons and backgrounds are held
// against two separate lists, the stage's catalogue (skeleton 500, background 101) and the
// manifests (9999 and 999), each with a finding of its own.
INSTANTIATE_TEST_SUITE_P(
    Battle, CheckerFinds,
    ::testing::Values(
        BrokenRelation{"chapter naming a wave that has no row", "RpgChapter",
                       [](Rows& r) { RowOf(r, 1)["Waves"][2] = 99999; }, "RpgChapter Id 1: wave 99999 has no row"},
        BrokenRelation{"chapter ids out of sequence", "RpgChapter", [](Rows& r) { RowOf(r, 3)["Id"] = 30; },
                       "RpgChapter Id 30: chapter ids must run 1, 2, ... in table order; expected 3"},
        BrokenRelation{"BoxNeed not strictly increasing", "RpgChapter",
                       [](Rows& r) { RowOf(r, 1)["BoxNeed"] = Rows::array({2, 2, 5}); },
                       "RpgChapter Id 1: BoxNeed must rise strictly from 1"},
        BrokenRelation{"box beyond the chapter's waves", "RpgChapter",
                       [](Rows& r) { RowOf(r, 1)["BoxNeed"] = Rows::array({2, 3, 6}); },
                       "RpgChapter Id 1: box at wave 6 lies beyond the chapter's 5 waves"},
        BrokenRelation{"BoxNeed longer than BoxLoot", "RpgChapter",
                       [](Rows& r) { RowOf(r, 1)["BoxLoot"].erase(2); },
                       "RpgChapter Id 1: BoxNeed and BoxLoot differ in length"},
        BrokenRelation{"box loot that is no loot", "RpgChapter", [](Rows& r) { RowOf(r, 1)["BoxLoot"][0] = 99999; },
                       "RpgChapter Id 1: box loot 99999 has no row"},
        BrokenRelation{"mini game of weight 0", "RpgChapter",
                       [](Rows& r) { RowOf(r, 3)["MiniGameID"] = Rows::array({Pair(1, 0)}); },
                       "RpgChapter Id 3: mini game weights must be positive"},
        BrokenRelation{"mini game that has no row", "RpgChapter",
                       [](Rows& r) { RowOf(r, 3)["MiniGameID"] = Rows::array({Pair(99, 1)}); },
                       "RpgChapter Id 3: mini game 99 has no row"},
        BrokenRelation{"mini game in a chapter of 2 waves", "RpgChapter",
                       [](Rows& r) {
                         // The reference matters: a copy of the row would take the changes and
                         // leave the table unaltered.
                         auto& row = RowOf(r, 3);
                         // The first two waves are copied into a new array before the field is
                         // overwritten, which leaves the chapter one short of the 3 waves that a
                         // mini game needs.
                         row["Waves"] = Rows::array({row["Waves"][0], row["Waves"][1]});
                         // The boxes are cut down along with the waves. Boxes at waves 1 and 2
                         // rise strictly, lie within the 2 waves and match the two loots kept
                         // below, so the box rules have nothing to add to the mini game finding.
                         row["BoxNeed"] = Rows::array({1, 2});
                         row["BoxLoot"] = Rows::array({row["BoxLoot"][0], row["BoxLoot"][1]});
                       },
                       "RpgChapter Id 3: a chapter with a mini game needs at least 3 waves"},
        BrokenRelation{"defense coefficient of 0", "RpgChapter", [](Rows& r) { RowOf(r, 2)["DefenseCoefficient"] = 0; },
                       "RpgChapter Id 2: DefenseCoefficient must be above 0"},
        BrokenRelation{"wave naming an enemy that has no row", "RpgChapterWave",
                       [](Rows& r) { RowOf(r, 101)["Enemies"][0][1] = 99999; },
                       "RpgChapterWave Id 101: enemy 99999 has no row"},
        BrokenRelation{"wave loot not of LootType 2", "RpgChapterWave", [](Rows& r) { RowOf(r, 101)["Loot"] = 1024; },
                       "RpgChapterWave Id 101: the wave's loot 1024 is not of LootType 2"},
        BrokenRelation{"last wave's first battle without the boss", "RpgChapterWave",
                       [](Rows& r) { RowOf(r, 105)["Enemies"][0][0] = 0; },
                       "RpgChapter Id 1: the last wave's first battle must open with the boss in slot 0"},
        BrokenRelation{"boss moved behind a weaker enemy", "RpgChapterWave",
                       [](Rows& r) { RowOf(r, 105)["Enemies"][0] = Rows::array({101, 102, 109}); },
                       "than the boss 101 that opens the last wave"},
        BrokenRelation{"starter hero removed", "Hero", [](Rows& r) { DropRow(r, 1); },
                       "Hero Id 2: the lowest hero id must be 1"},
        BrokenRelation{"hero with two identical OtherKey", "Hero",
                       [](Rows& r) {
                         auto& hero = RowOf(r, 1);
                         hero["OtherKey"] = Rows::array({"Poison", "Poison"});
                         // One value list per key keeps OtherKey and OtherValue the same length,
                         // which leaves the repeated key as the point of the case.
                         hero["OtherValue"] = Rows::array({Rows::array({0.08}), Rows::array({0.08})});
                       },
                       "Hero Id 1: OtherKey holds a key twice"},
        BrokenRelation{"summon with a single number", "Hero",
                       [](Rows& r) { RowOf(r, 3)["OtherValue"] = Rows::array({Rows::array({4})}); },
                       "Hero Id 3: a summoning hero needs OtherValue[0] = [attacks needed, rate]"},
        BrokenRelation{"assassin hits that are not pairs", "Hero",
                       [](Rows& r) { RowOf(r, 4)["OtherValue"][1] = Triple(2, 3, 1); },
                       "Hero Id 4: an assassin's OtherValue entries must all be [extra hits, weight]"},
        BrokenRelation{"hero on the summon's skeleton", "Hero", [](Rows& r) { RowOf(r, 2)["SpineId"] = 500; },
                       "Hero Id 2: skeleton 500 is the summon's, not a hero's"},
        BrokenRelation{"enemy on a skeleton the stage cannot load", "Enemy",
                       [](Rows& r) { RowOf(r, 101)["SpineId"] = 500; },
                       "Enemy Id 101: skeleton 500 is not in the stage's enemy catalogue"},
        BrokenRelation{"chapter on a background the stage cannot load", "RpgChapter",
                       [](Rows& r) { RowOf(r, 2)["BgId"] = 101; },
                       "RpgChapter Id 2: background 101 is not in the stage's catalogue"},
        BrokenRelation{"battle with more enemies than the stage has places", "RpgChapterWave",
                       [](Rows& r) { RowOf(r, 103)["Enemies"][1] = Rows::array({102, 103, 104, 105, 102}); },
                       "BattleStage: a battle fields 5 enemies but the stage has 4 enemy places"},
        BrokenRelation{"sprite name not in the manifest", "Hero",
                       [](Rows& r) { RowOf(r, 1)["HeadImage"] = "hero_head_missing"; },
                       "Hero Id 1: HeadImage 'hero_head_missing' is not in the sprites manifest"},
        BrokenRelation{"text tag not in the manifest", "RpgChapter",
                       [](Rows& r) { RowOf(r, 1)["NameLang"] = "chapter_name_missing"; },
                       "RpgChapter Id 1: NameLang 'chapter_name_missing' is not in the tags manifest"},
        BrokenRelation{"background not in the manifest", "RpgChapter", [](Rows& r) { RowOf(r, 1)["BgId"] = 999; },
                       "RpgChapter Id 1: battle background 999 is not in the backgrounds manifest"},
        BrokenRelation{"skeleton not in the manifest", "Enemy", [](Rows& r) { RowOf(r, 101)["SpineId"] = 9999; },
                       "Enemy Id 101: skeleton 9999 is not in the skeletons manifest"},
        BrokenRelation{"hero level missing in the ladder", "HeroLevel",
                       [](Rows& r) { DropRows(r, [](const Rows& row) { return row["Id"] == 3 && row["Sid"] == 4; }); },
                       "Hero Id 3: has no HeroLevel row for level 4"},
        BrokenRelation{"buff paid in currency 5", "Buff",
                       [](Rows& r) { RowOf(r, 1001)["Cost"] = Rows::array({Pair(5, 1)}); },
                       "Buff Id 1001: Cost entries must be [currency 1, 2, 3 or 9, amount above 0]"},
        BrokenRelation{"buff of weight 0", "Buff", [](Rows& r) { RowOf(r, 1001)["Weight"] = 0; },
                       "Buff Id 1001: Weight must be above 0"},
        BrokenRelation{"blue currency buff missing", "Buff",
                       [](Rows& r) { DropRows(r, [](const Rows& row) { return row["BuffEnum"] == "CurrencyBlue"; }); },
                       "the green, blue and red currency buffs (104, 105, 106) must exist together"},
        BrokenRelation{"claw row 13 missing", "RpgClawBall", [](Rows& r) { DropRow(r, 13); },
                       "RpgClawBall: row 13 is missing"},
        BrokenRelation{"two gem weights", "RpgClawBall", [](Rows& r) { RowOf(r, 1)["GemWeight"] = Pair(6, 3); },
                       "RpgClawBall Id 1: GemWeight must be 3 weights"},
        BrokenRelation{"ball count min above max", "RpgClawBall", [](Rows& r) { RowOf(r, 2)["BallNum"] = Pair(16, 14); },
                       "RpgClawBall Id 2: BallNum must be [min, max] with 0 <= min <= max"},
        BrokenRelation{"first special missing", "Special", [](Rows& r) { DropRow(r, 1); },
                       "Special: row 1 (every player's first special) must exist with a Weight above 0"},
        BrokenRelation{"harvest paying nothing", "Special", [](Rows& r) { RowOf(r, 1)["Param"] = 0; },
                       "Special Id 1: Param must be above 0 for Harvest and the feasts"},
        BrokenRelation{"tower floor that has no row", "MiniGameBase",
                       [](Rows& r) { RowOf(r, 1)["Stages"].push_back(999); }, "MiniGameBase Id 1: floor 999 has no row"},
        BrokenRelation{"pipe board one tile short", "MiniGameRockfall",
                       [](Rows& r) { RowOf(r, 11)["Sequence"].erase(0); },
                       "MiniGameRockfall Id 11: Sequence must hold Size x Size tiles"}),
    CaseName);

// Several cases follow a chain across tables. Item 121 leads to loot 1021, so adding it to that
// loot makes the loot roll itself, and adding it to the starter gift 1024 yields a finding about
// item 11011 inside the chest, not about 121. The repeated RandomLoot1 entry is named by item and
// count, [101, 1], without its weight.
INSTANTIATE_TEST_SUITE_P(
    Progression, CheckerFinds,
    ::testing::Values(
        BrokenRelation{"item 203 removed", "Item", [](Rows& r) { DropRow(r, 203); },
                       "Item: item 203 (the opening event's score) is missing"},
        BrokenRelation{"key item 108 removed", "Item", [](Rows& r) { DropRow(r, 108); }, "Item: item 108 is missing"},
        BrokenRelation{"gold that is not a currency", "Item", [](Rows& r) { RowOf(r, 2)["Type"] = "Item"; },
                       "Item Id 2: items 1 to 4 are the currencies: Type must be Currency"},
        BrokenRelation{"loot item naming no loot", "Item", [](Rows& r) { RowOf(r, 121)["RelatedID"] = 5; },
                       "Item Id 121: RelatedID 5 is no loot"},
        BrokenRelation{"equipment item naming no equipment", "Item", [](Rows& r) { RowOf(r, 11011)["RelatedID"] = 1; },
                       "Item Id 11011: RelatedID 1 is no equipment"},
        BrokenRelation{"slot scroll for slot 7", "Item", [](Rows& r) { RowOf(r, 101)["RelatedID"] = 7; },
                       "Item Id 101: RelatedID must be a slot 1 to 6"},
        BrokenRelation{"key of kind 3", "Item", [](Rows& r) { RowOf(r, 108)["RelatedID"] = 3; },
                       "Item Id 108: RelatedID must be key kind 1 or 2"},
        BrokenRelation{"hero shard naming no hero", "Item", [](Rows& r) { RowOf(r, 302)["RelatedID"] = 9; },
                       "Item Id 302: RelatedID 9 is no hero"},
        BrokenRelation{"two shard items for one hero", "Item", [](Rows& r) { RowOf(r, 302)["RelatedID"] = 1; },
                       "Hero Id 1: needs exactly one HeroShard item, has 2"},
        BrokenRelation{"loot granting an item that has no row", "Loot",
                       [](Rows& r) { RowOf(r, 2011)["BasicLoot"].push_back(Pair(99999, 1)); },
                       "Loot Id 2011: item 99999 has no row"},
        BrokenRelation{"daily pool offering an item that has no row", "ShopDailyPool",
                       [](Rows& r) { RowOf(r, 1)["ItemId"] = 99999; }, "ShopDailyPool Id 1: item 99999 has no row"},
        BrokenRelation{"opening prize of an item that has no row", "OpeningPrize",
                       [](Rows& r) { RowOf(r, 1)["Reward"] = Pair(99999, 1); }, "OpeningPrize Id 1: item 99999 has no row"},
        BrokenRelation{"loot 1024 removed", "Loot", [](Rows& r) { DropRow(r, 1024); }, "Loot: loot 1024 is missing"},
        BrokenRelation{"loot 1018 removed", "Loot", [](Rows& r) { DropRow(r, 1018); }, "Loot: loot 1018 is missing"},
        BrokenRelation{"random entry without a weight", "Loot",
                       [](Rows& r) { RowOf(r, 2011)["RandomLoot1"][0] = Pair(101, 1); },
                       "Loot Id 2011: RandomLoot1 entries must be [item, count above 0, weight]"},
        BrokenRelation{"basic entry with a weight", "Loot",
                       [](Rows& r) { RowOf(r, 2011)["BasicLoot"][0] = Triple(3, 16, 1); },
                       "Loot Id 2011: BasicLoot entries must be [item, count above 0]"},
        BrokenRelation{"random group repeating an entry", "Loot",
                       [](Rows& r) { RowOf(r, 2011)["RandomLoot1"].push_back(Triple(101, 1, 5)); },
                       "Loot Id 2011: RandomLoot1 repeats the entry [101, 1]"},
        BrokenRelation{"random group without weight", "Loot",
                       [](Rows& r) {
                         // The third number of a random entry is its weight. All of them go to 0
                         // because a single positive weight would satisfy the rule; item and count
                         // stay valid.
                         for (auto& entry : RowOf(r, 2011)["RandomLoot3"]) entry[2] = 0;
                       },
                       "Loot Id 2011: RandomLoot3 has no positive weight"},
        BrokenRelation{"chance above 1", "Loot", [](Rows& r) { RowOf(r, 2011)["RandomProb2"] = 1.5; },
                       "Loot Id 2011: RandomProb2 must lie in 0..1"},
        BrokenRelation{"starter gift holding an equipment item", "Loot",
                       [](Rows& r) { RowOf(r, 1024)["BasicLoot"].push_back(Pair(11011, 1)); },
                       "Loot Id 1024: the starter gift must hold no equipment or slot scroll (item 11011)"},
        BrokenRelation{"starter gift holding a slot scroll", "Loot",
                       [](Rows& r) { RowOf(r, 1024)["BasicLoot"].push_back(Pair(101, 5)); },
                       "Loot Id 1024: the starter gift must hold no equipment or slot scroll (item 101)"},
        BrokenRelation{"starter gift holding equipment through a chest", "Loot",
                       [](Rows& r) { RowOf(r, 1024)["BasicLoot"].push_back(Pair(121, 1)); },
                       "Loot Id 1024: the starter gift must hold no equipment or slot scroll (item 11011)"},
        BrokenRelation{"chest that rolls itself", "Loot",
                       [](Rows& r) { RowOf(r, 1021)["BasicLoot"].push_back(Pair(121, 1)); },
                       "Loot Id 1021: rolls itself through loot items"},
        BrokenRelation{"two pieces of one quality in a ladder", "Equipment",
                       [](Rows& r) { RowOf(r, 1012)["Quality"] = 1; },
                       "Equipment Id 1012: its suit and slot already have an item of quality 1"},
        BrokenRelation{"equipment of a suit that has no row", "Equipment", [](Rows& r) { RowOf(r, 1011)["SuitID"] = 99; },
                       "Equipment Id 1011: suit 99 has no row"},
        BrokenRelation{"slot level missing", "EquipLevel", [](Rows& r) { DropRow(r, 1002); },
                       "EquipLevel: slot 1 has no row for level 2"},
        BrokenRelation{"level cap missing for a quality", "EquipMaxLevel", [](Rows& r) { DropRow(r, 7); },
                       "EquipMaxLevel: quality 7 has no level cap"},
        BrokenRelation{"talent reward that is no loot", "Talent", [](Rows& r) { RowOf(r, 1)["ExtraReward"] = 99999; },
                       "Talent Id 1: ExtraReward 99999 is no loot"},
        BrokenRelation{"player level needing no more experience", "Protagonist",
                       [](Rows& r) { RowOf(r, 3)["NeedExp"] = 270; },
                       "Protagonist Id 3: NeedExp must rise strictly from above 0"},
        BrokenRelation{"no default head", "ProtagonistHead",
                       [](Rows& r) { DropRows(r, [](const Rows& row) { return row["UnlockType"] == "Direct"; }); },
                       "ProtagonistHead: no head of UnlockType 1 (the default head)"},
        BrokenRelation{"two unlock rows for one feature", "FeatureUnlock",
                       [](Rows& r) { RowOf(r, 2)["FeatureType"] = "Equip"; },
                       "FeatureUnlock Id 2: a second row for its feature"},
        BrokenRelation{"unlock rule without its number", "FeatureUnlock",
                       [](Rows& r) { RowOf(r, 5)["UnlockNumber"] = Rows::array({2}); },
                       "FeatureUnlock Id 5: UnlockType and UnlockNumber differ in length"}),
    CaseName);

// Some numbers sit right on a limit. The diamond band [-1, 500] includes its upper end, so 501 is
// the first amount without a band. A race window of 2 days is 2 * 1440 = 2880 minutes, exactly the
// length of the match, and equal counts as not longer. RobotValue [1, 3] includes both ends and so
// covers 3 curves.
INSTANTIATE_TEST_SUITE_P(
    Shop, CheckerFinds,
    ::testing::Values(
        BrokenRelation{"shop package loot that is not a loot", "ShopPackage",
                       [](Rows& r) { RowOf(r, 1)["LootId"] = 99999; }, "ShopPackage Id 1: LootId 99999 is not a loot"},
        BrokenRelation{"package naming no purchase", "ShopPackage", [](Rows& r) { RowOf(r, 1)["PurchaseId"] = 9999; },
                       "ShopPackage Id 1: PurchaseId 9999 is not a purchase"},
        BrokenRelation{"package 3 removed", "ShopPackage", [](Rows& r) { DropRow(r, 3); },
                       "ShopPackage: package 3 is missing"},
        BrokenRelation{"two level-up packages for one hero", "ShopPackage", [](Rows& r) { RowOf(r, 12)["HeroId"] = 1; },
                       "ShopPackage Id 12: hero 1 has a second package of type 2"},
        BrokenRelation{"hero package naming no hero", "ShopPackage", [](Rows& r) { RowOf(r, 22)["HeroId"] = 9; },
                       "ShopPackage Id 22: HeroId 9 is not a hero"},
        BrokenRelation{"two purchases of one product", "Purchase",
                       [](Rows& r) { RowOf(r, 2)["ProductId"] = "diamonds_100"; },
                       "Purchase Id 2: ProductId \"diamonds_100\" is used by another purchase"},
        BrokenRelation{"daily shop band gap", "ShopDailyCell",
                       [](Rows& r) { RowOf(r, 1)["PlayerDiamond"] = Pair(-1, 500); },
                       "ShopDailyCell: no band holds 501 diamonds"},
        BrokenRelation{"daily cell naming a pool that has no row", "ShopDailyCell",
                       [](Rows& r) { RowOf(r, 1)["Cell1"] = Rows::array({Pair(99, 100)}); },
                       "ShopDailyCell Id 1: Cell1 names pool 99, which has no drawable row"},
        BrokenRelation{"repeating package without a duration", "ShopPackage",
                       [](Rows& r) { RowOf(r, 6)["DurationDay"] = 0; },
                       "ShopPackage Id 6: a windowed package needs DurationDay > 0"},
        BrokenRelation{"daily cell whose pool holds nothing every player may be offered", "ShopDailyPool",
                       [](Rows& r) {
                         // Pool 1 keeps all its rows and only their item changes. That separates
                         // this case from the one where the cell names a pool without rows: here
                         // the pool exists, but the cell reaches 0 rows open to every player.
                         for (auto& row : r) {
                           if (row["Pool"] == 1) row["ItemId"] = 111;  // unlock tokens only
                         }
                       },
                       "ShopDailyCell Id 1: Cell1 reaches 0 rows that every player may be offered"},
        BrokenRelation{"daily offer of negative price", "ShopDailyPool",
                       [](Rows& r) { RowOf(r, 1)["OriginalPrice"] = -1; },
                       "ShopDailyPool Id 1: OriginalPrice must not be negative"},
        BrokenRelation{"diamond ad step claimed twice", "ShopDiamond", [](Rows& r) { RowOf(r, 1)["limit"] = 2; },
                       "ShopDiamond Id 1: a rewarded-video step must have limit 1"},
        BrokenRelation{"battle pass calendar gap", "BattlePass",
                       [](Rows& r) {
                         // With rows 2 and 3 gone there is a hole after period 1, and the finding
                         // is attached to the row before the hole, not to the one after it.
                         DropRow(r, 2);
                         DropRow(r, 3);
                       },
                       "BattlePass Id 1: lasts 90"},
        BrokenRelation{"battle pass calendar starting late", "BattlePass",
                       [](Rows& r) { RowOf(r, 1)["StartTime"] = "2026-01-15T00:00:00Z"; },
                       "BattlePass Id 1: the first period starts after 2026-01-01"},
        BrokenRelation{"battle pass calendar ending in 2028", "BattlePass", [](Rows& r) { DropRow(r, 37); },
                       "BattlePass Id 36: the last, open-ended period starts before 2029-01-01"},
        BrokenRelation{"pass period without overflow row", "BattlePassReward", [](Rows& r) { DropRow(r, 199); },
                       "BattlePass Id 1: has 0 overflow rows (level -1); exactly one is needed"},
        BrokenRelation{"pass starting above 0 experience", "BattlePassReward",
                       [](Rows& r) { RowOf(r, 101)["NeedEXP"] = 10; },
                       "BattlePassReward Id 101: the lowest level is where the pass starts: NeedEXP must be 0"},
        BrokenRelation{"pass tier loot that is not a loot", "BattlePassReward",
                       [](Rows& r) { RowOf(r, 101)["FreeLoot"] = 99999; },
                       "BattlePassReward Id 101: FreeLoot 99999 is not a loot"},
        BrokenRelation{"too few daily task pools", "Task",
                       [](Rows& r) {
                         // Dropping the daily tasks of pools 7 and up leaves 6 daily pools, one
                         // fewer than a batch draws. IsDaily is tested first, so the pool number
                         // is read only from daily rows, and tasks that are not daily stay.
                         DropRows(r, [](const Rows& row) { return row["IsDaily"] == 1 && row["Pool"].get<int>() >= 7; });
                       },
                       "Task: 6 daily pools; a daily batch draws from 7"},
        BrokenRelation{"activity 1 not first", "ActivityConfig",
                       [](Rows& r) {
                         // This must be a copy. After erase(0) a reference to r[0] would no longer
                         // denote the removed row, and the row that followed it would be appended
                         // in its place. The row keeps its Id and fields; only its position
                         // changes.
                         Rows first = r[0];
                         r.erase(0);
                         r.push_back(first);
                       },
                       "ActivityConfig: the first row must be activity 1"},
        BrokenRelation{"opening event of 4 days", "ActivityConfig", [](Rows& r) { RowOf(r, 1)["DurationDays"] = 4; },
                       "ActivityConfig Id 1: the opening event lasts 5 days; DurationDays must be at least 5"},
        BrokenRelation{"race window no longer than its match", "ActivityConfig",
                       [](Rows& r) { RowOf(r, 3)["DurationDays"] = 2; },
                       "ActivityConfig Id 3: the window is not longer than a match of 2880 minutes"},
        BrokenRelation{"opening prize ids out of sequence", "OpeningPrize", [](Rows& r) { RowOf(r, 2)["Id"] = 9; },
                       "OpeningPrize Id 9: prize ids must run 1, 2, 3, ... in table order"},
        BrokenRelation{"opening task id of 10000", "OpeningTask", [](Rows& r) { RowOf(r, 1)["Id"] = 10000; },
                       "OpeningTask Id 10000: ids run from 1 to 9999"},
        BrokenRelation{"robot limit low above high", "LimitedActivityRobotValue",
                       [](Rows& r) { RowOf(r, 1)["Limits"][0] = Pair(1, 0); },
                       "LimitedActivityRobotValue Id 1: every Limits entry must be [low, high] with 0 <= low <= high"},
        BrokenRelation{"race with fewer robot curves than robots", "LimitedActivity",
                       [](Rows& r) { RowOf(r, 3)["RobotValue"] = Pair(1, 3); },
                       "LimitedActivity Id 3: RobotValue covers 3 curves, fewer than RobotCount"}),
    CaseName);

// Loading reports what keeps a rule from seeing a table, before any rule runs.
TEST_F(CheckedContentTest, ATableThatDoesNotLoadIsALoadError) {
  // Folder() gets its tables from this call, so it has to come before the damage below; the other
  // way round it would write the good table over the bad one.
  WriteRealTables();
  // TablePath yields the path without its extension. The stream is a temporary that closes at the
  // end of the statement, so the file is complete on disk before LoadContent reads it.
  std::ofstream(Folder() / (BuildSettings::TablePath("Hero") + ".txt"), std::ios::binary | std::ios::trunc)
      << "not a packed table";
  ContentSet content;
  const auto loaded = LoadContent(content, Folder().string(), "", false);
  // Exactly one error also shows that the bad table did not stop the others from loading. ASSERT
  // guards the index on the next line.
  ASSERT_EQ(loaded.errors.size(), 1u);
  EXPECT_EQ(loaded.errors[0], "table Hero does not load");
  // A table that is refused stays empty in the ContentSet instead of holding part of its rows.
  EXPECT_TRUE(content.Table<HeroEntities>().Data.empty());
}

TEST_F(CheckedContentTest, AMissingTableIsCountedOnlyWhenAllowed) {
  WriteRealTables();
  // The file is removed, not damaged, since the last argument of LoadContent is about tables that
  // are absent.
  std::filesystem::remove(Folder() / (BuildSettings::TablePath("Bless") + ".txt"));
  // Each load gets a ContentSet of its own, so the strict run cannot find tables left over from
  // the lenient one.
  ContentSet lenient;
  const auto allowed = LoadContent(lenient, Folder().string(), "", true);
  EXPECT_TRUE(allowed.errors.empty());
  // The missing table shows up in one place only: as a count without an error when allowed, and as
  // an error with a count of 0 when not.
  EXPECT_EQ(allowed.missingTables, 1);
  ContentSet strict;
  const auto refused = LoadContent(strict, Folder().string(), "", false);
  EXPECT_EQ(refused.missingTables, 0);
  ASSERT_EQ(refused.errors.size(), 1u);
  EXPECT_EQ(refused.errors[0], "table Bless does not load");
}

TEST_F(CheckedContentTest, ManifestsOfOneKindAreMergedAndBadEntriesReported) {
  WriteRealTables();
  // Each subfolder name is the kind under which InManifest later looks up the entries of the files
  // inside it.
  const auto manifests = Folder() / "manifests";
  std::filesystem::create_directories(manifests / "sprites");
  std::filesystem::create_directories(manifests / "skeletons");
  std::ofstream(manifests / "sprites" / "a.json") << R"(["icon_a", "icon_b"])";
  // One bad entry costs only itself: icon_c is still expected in the merged manifest. The message
  // calls 1.5 entry 1 because entries are counted from 0.
  std::ofstream(manifests / "sprites" / "b.json") << R"(["icon_c", 1.5])";
  // Only the JSON files count as manifests. This text must neither become an entry nor raise a
  // third error.
  std::ofstream(manifests / "sprites" / "notes.txt") << "ignored";
  // An id may be written as a number or as a string of digits; both forms must answer to the
  // numeric lookups of 201 and 202 below.
  std::ofstream(manifests / "skeletons" / "all.json") << R"([201, "202"])";
  // The outermost value is an object, so the file as a whole is refused, while all.json beside it
  // still counts.
  std::ofstream(manifests / "skeletons" / "broken.json") << R"({"ids": [1]})";
  ContentSet content;
  const auto loaded = LoadContent(content, Folder().string(), manifests.string(), false);
  EXPECT_TRUE(content.InManifest("sprites", "icon_a"));
  EXPECT_TRUE(content.InManifest("sprites", "icon_c"));
  EXPECT_FALSE(content.InManifest("sprites", "ignored"));
  EXPECT_TRUE(content.InManifest("skeletons", 201));
  EXPECT_TRUE(content.InManifest("skeletons", 202));
  // No tags folder was created. A kind without files reads as an empty manifest and is not an
  // error.
  EXPECT_TRUE(content.Manifest("tags").empty());
  ASSERT_EQ(loaded.errors.size(), 2u);
  // The messages are joined so that the test does not depend on the order in which the folders are
  // read.
  std::string all = loaded.errors[0] + "\n" + loaded.errors[1];
  EXPECT_NE(all.find("b.json: entry 1 is neither a name nor an id"), std::string::npos) << all;
  EXPECT_NE(all.find("broken.json: a manifest is one JSON array of names or ids"), std::string::npos) << all;
}

// Language files: each fault of one file is found, by load (the file is refused whole) or by rule.
struct BrokenLanguageFile {
  const char* what;
  // Works on the raw XML text, so a case can also break the markup itself.
  std::function<void(std::string& xml)> edit;
  const char* expected;
  // Selects the list that must hold the fault: true for the single entry in loadErrors, false for
  // a finding of the rules after a load without errors.
  bool loadError;
};

TEST_F(CheckedContentTest, BrokenLanguageFilesFailTheCheck) {
  // Replaces the first match only, so from must be specific enough to hit the intended tag.
  auto replace = [](std::string& xml, const std::string& from, const std::string& to) {
    const auto at = xml.find(from);
    // Keeps a case from running on an unaltered file once the language file no longer contains the
    // text. ASSERT leaves only the lambda, so the test goes on with the failure recorded; it also
    // stops replace from being called with npos, which would throw.
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
  };
  // The edits capture replace by reference, so the list must not outlive this function. Renaming
  // buff_name_1 leaves a well-formed file that lacks a tag, which is for a rule to find; renaming
  // hero_name_2 to hero_name_1 creates a duplicate, for which the file is refused on load.
  const std::vector<BrokenLanguageFile> cases = {
      {"a tag without text", [&](std::string& x) { replace(x, R"(tag="hero_name_1" value="Rowan")", R"(tag="hero_name_1" value="")"); },
       "language de has no text for tag 'hero_name_1'", false},
      {"a tag missing", [&](std::string& x) { replace(x, R"(tag="buff_name_1")", R"(tag="buff_name_one")"); },
       "language de has no text for tag 'buff_name_1'", false},
      {"a duplicate tag", [&](std::string& x) { replace(x, R"(tag="hero_name_2")", R"(tag="hero_name_1")"); },
       "the tag 'hero_name_1' occurs twice", true},
      {"malformed XML", [&](std::string& x) { replace(x, "</texts>", "</text>"); }, "does not parse", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The table arguments are left empty, so the language file is the only thing altered. Check
    // runs this callback after writing the folder and before loading it.
    const auto outcome = Check("", nullptr, [&](const std::filesystem::path& folder) {
      const auto path = folder / "localization" / "de.xml";
      std::ifstream in(path, std::ios::binary);
      // The extra parentheses around the first argument keep the line from being read as a
      // function declaration.
      std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The text is now in memory, and the input is closed before the same path is opened for
      // writing, which empties the file.
      in.close();
      c.edit(xml);
      // Binary mode on both sides leaves the line ends as they were, so the edit is the only
      // difference. The temporary stream closes here, before Check goes on to load the file.
      std::ofstream(path, std::ios::binary | std::ios::trunc) << xml;
    });
    if (c.loadError) {
      // A single entry means that the refused file is reported once, with no load error following
      // from it. ASSERT protects the access to loadErrors[0], but it also ends the test, so the
      // cases after a failing one do not run.
      ASSERT_EQ(outcome.loadErrors.size(), 1u) << outcome.Listing();
      EXPECT_NE(outcome.loadErrors[0].find(c.expected), std::string::npos) << outcome.Listing();
    } else {
      EXPECT_TRUE(outcome.loadErrors.empty()) << outcome.Listing();
      EXPECT_TRUE(outcome.Has(c.expected)) << outcome.Listing();
    }
  }
}

// Every sound the game loads is in the sounds manifest: each one left out is the one finding; a
// manifest naming more than the game loads is fine.
TEST(GameSoundsInManifest, EachSoundTheGameLoadsLeftOutIsFound) {
  const auto clips = AudioHandler::ClipNames();
  // With an empty list both parts below would pass without testing anything.
  ASSERT_FALSE(clips.empty());
  {
    ContentSet content;
    for (const auto& name : clips) content.AddManifestEntry("sounds", name);
    // The rule looks in one direction only: names the game loads must be in the manifest, and
    // extra names there are not reported.
    content.AddManifestEntry("sounds", "a_sound_for_a_later_screen");
    Report report;
    CheckGameSoundsInManifest(content, report);
    EXPECT_TRUE(report.Errors().empty());
  }
  // One pass per clip, each with a fresh ContentSet and Report, so that neither names nor findings
  // carry over. The manifest holds every other clip, which is why exactly one finding is expected.
  for (const auto& left : clips) {
    SCOPED_TRACE(left);
    ContentSet content;
    for (const auto& name : clips)
      if (name != left) content.AddManifestEntry("sounds", name);
    Report report;
    CheckGameSoundsInManifest(content, report);
    ASSERT_EQ(report.Errors().size(), 1u);
    // The quotes around the name are part of the comparison, so a finding about a longer name that
    // merely starts or ends with this one does not match.
    EXPECT_NE(report.Errors()[0].find("sound '" + left + "', which is not in the sounds manifest"), std::string::npos)
        << report.Errors()[0];
  }
}

}  // namespace
