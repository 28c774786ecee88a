/*
 * Takes the record of a chapter run through saving, loading, refusal and clearing, and checks both
 * what reaches the store and what stays in memory. A test puts a record, often the one from
 * FullRun, into the static GameChapterDataManager::data, and SaveBattle writes it as enciphered
 * JSON under Key(). LoadSavedBattle goes the other way, so tests reset or mark `data` in between
 * to tell a real load from leftovers. Texts written through DataUtils are enciphered on the way,
 * while those given to PlayerPrefs are stored as they stand. The live record and the store are
 * global, so the order of save, reset and load matters.
 */
#include "Game/GameChapterDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/EncryptUtils.h"
#include "RecordingStore.h"
#include "Storage/PreferenceStore.h"

namespace {

using Json = nlohmann::ordered_json;

// The tests count on the base fixture for a clean start: the fresh-record test reads `data` before
// assigning it, and the no-entry test expects a store without a saved run.
class GameChapterDataManagerTest : public BattleFixture {
 protected:
  // A run in which every field differs from its default. Hero 3, chapter 2 and buffs 1001 and
  // 1005 are rows of the build's tables.
  static GameChapterData FullRun() {
    GameChapterData d;
    // Has to come before the lines below: a default record's containers are empty optionals, and
    // Init creates what the -> and * here reach into.
    d.Init();
    d.isInGame = true;
    d.gameState = GameState::Rogue;
    d.isTryHero = true;
    d.chapterId = 2;
    d.heroId = 3;
    d.currentWave = 4;
    d.currentBattleOfWave = 1;
    d.currentRevive = 2;
    d.rpgState = RpgState::EnemyTurn;
    d.heroHpNow = 123.25f;
    d.BuffStats->Set(BuffType::Ricochet, 2.0f);
    d.BuffStats->Set(BuffType::ClawMore, 1.0f);
    InnerData& b = *d.BuffData;
    b.HpMaxRate = 0.1f;
    b.AttackRate = 0.2f;
    b.DefenseRate = 0.3f;
    b.AttackCombo = 2;
    b.TwiceChance = 0.05f;
    b.CriticalChance = 0.06f;
    b.CriticalDamage = 0.07f;
    b.Evasion = 0.08f;
    b.DamageReduction = 0.09f;
    b.LifeSteal = 0.11f;
    b.DamageReturn = 0.12f;
    b.RadiusRate = 0.13f;
    b.DamageAddition = 0.14f;
    b.BlockChance = 0.15f;
    b.Others.Set(HeroOtherType::Summon, {2.0f});
    b.Others.Set(HeroOtherType::Freeze, {0.1f, 3.0f});
    b.OthersRate.Set(HeroOtherType::Poison, {0.5f});
    b.OthersExtra.Set(HeroOtherType::Freeze, {0.25f});
    d.isPrevAttackKill = true;
    d.isShield = true;
    d.shieldWave = 5;
    d.shieldCount = 3;
    d.attackCount = 7;
    GameChapterData::SaveBattleData s{1.0f, 2.0f, 300.0f, 40.0f, 5.0f, 3, 0.1f, 0.2f, 1.5f, 0.3f, 0.4f, 0.5f, 0.6f};
    d.summonPer->push_back({s, 0.6f, 0.7f, 2, 88.5f});
    // The second summon has a position of 0 and negative health, so a save that clamped values or
    // skipped zeros would show up in the comparison.
    d.summonPer->push_back({s, 0.9f, 1.1f, 0, -3.0f});
    d.BuffCurrencyCount->Set(BuffCurrency::Red, 2);
    d.BuffCurrencyCount->Set(BuffCurrency::White, 15);
    d.BuffCurrencyCount->Set(BuffCurrency::Special, 1);
    // The larger key goes in first on purpose: the stored text must keep insertion order, and 1001
    // before 1005 would look the same as sorting. The maps filled with 3 then 0 and 9 then 1 work
    // the same way.
    d.BuffSelectedCount->Set(1005, 2);
    d.BuffSelectedCount->Set(1001, 1);
    d.rollBuffList->assign({1001, 1005});
    d.buffGetAllCount = 1;
    // A negative value, like startExtraRogueCount below, checks that the sign survives the trip
    // through the store.
    d.buffRefreshIndex = -2;
    d.buffRefreshAdShowed = true;
    d.isExtraRogue = true;
    d.startExtraRogueCount = -1;
    d.puzzleState = PuzzleState::Calculate;
    d.startBallCount = 12;
    d.clawScale = 1.21f;
    d.isExtraClaw = true;
    d.RestCollectionMap->Set(3, 4);
    d.RestCollectionMap->Set(0, 9);
    d.specialCollectionWaveList->assign({7, 2});
    d.TriggeredBattlePassTasks->Set(BattlePassTaskType::PassWave, 3);
    d.TriggeredBattlePassTasks->Set(BattlePassTaskType::BeatEnemyByHero, 12);
    d.TriggeredActivityTasks->Set(ActivityTaskType::BeatBoss, 1);
    d.ChapterCollectCurrencyCount->Set(9, 140);
    d.ChapterCollectCurrencyCount->Set(1, 6);
    return d;
  }

  // Reads the entry back through the deciphering side of DataUtils. If there is none, the
  // expectation fails and the text "null" is parsed instead, so the caller gets a JSON null rather
  // than a parse exception. The ordered JSON type keeps members as stored, which the order checks
  // depend on.
  static Json StoredJson() {
    auto text = DataUtils::GetString(GameChapterDataManager::Key());
    EXPECT_TRUE(text.has_value());
    return Json::parse(text.value_or("null"));
  }
};

TEST_F(GameChapterDataManagerTest, SavedRunReadsBackEqualFieldByField) {
  const GameChapterData expected = FullRun();
  GameChapterDataManager::data = expected;
  GameChapterDataManager::SaveBattle();
  // Wipes the live record, so the values compared below can only have come from the store.
  GameChapterDataManager::data = GameChapterData{};

  ASSERT_TRUE(GameChapterDataManager::HasSavedBattle());
  ASSERT_TRUE(GameChapterDataManager::LoadSavedBattle());
  const GameChapterData& d = GameChapterDataManager::data;
  // One expectation per field makes a failure name the field; the whole-record comparison at the
  // end could only say that something differs.
  EXPECT_EQ(d.isInGame, expected.isInGame);
  EXPECT_EQ(d.gameState, expected.gameState);
  EXPECT_EQ(d.isTryHero, expected.isTryHero);
  EXPECT_EQ(d.chapterId, expected.chapterId);
  EXPECT_EQ(d.heroId, expected.heroId);
  EXPECT_EQ(d.currentWave, expected.currentWave);
  EXPECT_EQ(d.currentBattleOfWave, expected.currentBattleOfWave);
  EXPECT_EQ(d.currentRevive, expected.currentRevive);
  EXPECT_EQ(d.rpgState, expected.rpgState);
  EXPECT_EQ(d.heroHpNow, expected.heroHpNow);
  EXPECT_EQ(d.BuffStats, expected.BuffStats);
  EXPECT_EQ(d.BuffData, expected.BuffData);
  EXPECT_EQ(d.isPrevAttackKill, expected.isPrevAttackKill);
  EXPECT_EQ(d.isShield, expected.isShield);
  EXPECT_EQ(d.shieldWave, expected.shieldWave);
  EXPECT_EQ(d.shieldCount, expected.shieldCount);
  EXPECT_EQ(d.attackCount, expected.attackCount);
  EXPECT_EQ(d.summonPer, expected.summonPer);
  EXPECT_EQ(d.BuffCurrencyCount, expected.BuffCurrencyCount);
  EXPECT_EQ(d.BuffSelectedCount, expected.BuffSelectedCount);
  EXPECT_EQ(d.rollBuffList, expected.rollBuffList);
  EXPECT_EQ(d.buffGetAllCount, expected.buffGetAllCount);
  EXPECT_EQ(d.buffRefreshIndex, expected.buffRefreshIndex);
  EXPECT_EQ(d.buffRefreshAdShowed, expected.buffRefreshAdShowed);
  EXPECT_EQ(d.isExtraRogue, expected.isExtraRogue);
  EXPECT_EQ(d.startExtraRogueCount, expected.startExtraRogueCount);
  EXPECT_EQ(d.puzzleState, expected.puzzleState);
  EXPECT_EQ(d.startBallCount, expected.startBallCount);
  EXPECT_EQ(d.clawScale, expected.clawScale);
  EXPECT_EQ(d.isExtraClaw, expected.isExtraClaw);
  EXPECT_EQ(d.RestCollectionMap, expected.RestCollectionMap);
  EXPECT_EQ(d.specialCollectionWaveList, expected.specialCollectionWaveList);
  EXPECT_EQ(d.TriggeredBattlePassTasks, expected.TriggeredBattlePassTasks);
  EXPECT_EQ(d.TriggeredActivityTasks, expected.TriggeredActivityTasks);
  EXPECT_EQ(d.ChapterCollectCurrencyCount, expected.ChapterCollectCurrencyCount);
  EXPECT_TRUE(d == expected);  // and nothing the list above missed
}

TEST_F(GameChapterDataManagerTest, StoredTextIsTheEncipheredRecordInFieldOrder) {
  GameChapterDataManager::data = FullRun();
  GameChapterDataManager::SaveBattle();

  // The entry is cipher text under the enciphered key, not readable JSON.
  const std::string raw = Engine::PlayerPrefs::GetString(GameChapterDataManager::Key());
  // Read straight from PlayerPrefs, without the deciphering that StoredJson goes through, so this
  // is the text as it lies in the store.
  EXPECT_TRUE(EncryptUtils::IsBase64(raw));
  EXPECT_EQ(raw.find("heroId"), std::string::npos);
  // Enciphering the key name again must give the same text. With a cipher that varied from call to
  // call, a later load would look under another key and find no run.
  EXPECT_EQ(GameChapterDataManager::Key(), EncryptUtils::Encrypt(GameChapterDataManager::SnapshotKeyName));

  Json j = StoredJson();
  std::vector<std::string> names;
  // Iteration follows the order of the stored text because the JSON type is the ordered one; the
  // default nlohmann type would sort the names and hide a changed field order.
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  const std::vector<std::string> order = {
      "isInGame", "gameState", "isTryHero", "chapterId", "heroId", "currentWave", "currentBattleOfWave",
      "currentRevive", "rpgState", "heroHpNow", "BuffStats", "BuffData", "isPrevAttackKill", "isShield",
      "shieldWave", "shieldCount", "attackCount", "summonPer", "BuffCurrencyCount", "BuffSelectedCount",
      "rollBuffList", "buffGetAllCount", "buffRefreshIndex", "buffRefreshAdShowed", "isExtraRogue",
      "startExtraRogueCount", "puzzleState", "startBallCount", "clawScale", "isExtraClaw", "RestCollectionMap",
      "specialCollectionWaveList", "TriggeredBattlePassTasks", "TriggeredActivityTasks",
      "ChapterCollectCurrencyCount"};
  EXPECT_EQ(names, order);

  // An enum held in a field is stored as its number, here Rogue as 4, EnemyTurn as 5 and Calculate
  // as 2, while an enum used as a map key is stored by name. Renumbering a state or renaming a key
  // therefore changes what existing saves mean.
  EXPECT_EQ(j["gameState"], 4);
  EXPECT_EQ(j["rpgState"], 5);
  EXPECT_EQ(j["puzzleState"], 2);
  EXPECT_EQ(j["BuffCurrencyCount"].dump(), R"({"Red":2,"White":15,"Special":1})");
  EXPECT_EQ(j["BuffStats"].dump(), R"({"Ricochet":2.0,"ClawMore":1.0})");
  // JSON object keys are text, so integer keys are written as strings, and 1005 stays ahead of
  // 1001 as FullRun inserted them.
  EXPECT_EQ(j["BuffSelectedCount"].dump(), R"({"1005":2,"1001":1})");
  EXPECT_EQ(j["TriggeredBattlePassTasks"].dump(), R"({"PassWave":3,"BeatEnemyByHero":12})");
  EXPECT_EQ(j["TriggeredActivityTasks"].dump(), R"({"BeatBoss":1})");
  EXPECT_EQ(j["ChapterCollectCurrencyCount"].dump(), R"({"9":140,"1":6})");
  EXPECT_EQ(j["BuffData"]["Others"].dump(), R"({"Summon":[2.0],"Freeze":[0.1,3.0]})");
  // The float is written in its short decimal form. Widened to double first, 0.06f would be
  // printed as 0.05999999865889549.
  EXPECT_EQ(j["BuffData"]["CriticalChance"].dump(), "0.06");
  std::vector<std::string> innerNames;
  for (auto it = j["BuffData"].begin(); it != j["BuffData"].end(); ++it) innerNames.push_back(it.key());
  EXPECT_EQ(innerNames, (std::vector<std::string>{"HpMaxRate", "AttackRate", "DefenseRate", "AttackCombo",
                                                  "TwiceChance", "CriticalChance", "CriticalDamage", "Evasion",
                                                  "DamageReduction", "LifeSteal", "DamageReturn", "RadiusRate",
                                                  "DamageAddition", "BlockChance", "Others", "OthersRate",
                                                  "OthersExtra"}));
  std::vector<std::string> summonNames;
  for (auto it = j["summonPer"][0].begin(); it != j["summonPer"][0].end(); ++it) summonNames.push_back(it.key());
  EXPECT_EQ(summonNames, (std::vector<std::string>{"data", "_fAtkPer", "_fHpPer", "_nPos", "_nLeftHp"}));
  // One member for each of the thirteen values FullRun gives SaveBattleData; a field added there
  // has to be reflected here.
  EXPECT_EQ(j["summonPer"][0]["data"].size(), 13u);
}

TEST_F(GameChapterDataManagerTest, FreshRecordHasNoContainersAndStoresThemAsNull) {
  // A reference to the live record, not a copy, so the checks after NewBattle see the new run
  // through the same name.
  const GameChapterData& d = GameChapterDataManager::data;
  EXPECT_FALSE(d.isInGame);
  EXPECT_FALSE(d.BuffData.has_value());
  EXPECT_FALSE(d.summonPer.has_value());
  EXPECT_FALSE(d.TriggeredBattlePassTasks.has_value());
  // Saving must cope with absent containers: they become JSON null, which keeps "never created"
  // distinct from "created but empty".
  GameChapterDataManager::SaveBattle();
  Json j = StoredJson();
  EXPECT_TRUE(j["BuffData"].is_null());
  EXPECT_TRUE(j["TriggeredActivityTasks"].is_null());
  EXPECT_EQ(j["clawScale"], 0.0);

  GameChapterDataManager::NewBattle();
  EXPECT_TRUE(d.isInGame);
  EXPECT_EQ(d.gameState, GameState::Loading);
  // After NewBattle the containers exist but hold nothing, so code running in a battle can use
  // them without checking for their presence first.
  ASSERT_TRUE(d.BuffData.has_value());
  EXPECT_EQ(*d.BuffData, InnerData{});
  EXPECT_TRUE(d.rollBuffList && d.rollBuffList->empty());
  EXPECT_TRUE(d.ChapterCollectCurrencyCount && d.ChapterCollectCurrencyCount->empty());
}

TEST_F(GameChapterDataManagerTest, NoEntryReadsNothing) {
  GameChapterDataManager::data = FullRun();
  EXPECT_FALSE(GameChapterDataManager::HasSavedBattle());
  EXPECT_FALSE(GameChapterDataManager::LoadSavedBattle());
  // A load that finds nothing must not touch the live record, so it still equals a newly built
  // FullRun.
  EXPECT_TRUE(GameChapterDataManager::data == FullRun());
  // Having no saved run is an ordinary situation and is not reported, unlike an entry that exists
  // but cannot be read.
  EXPECT_EQ(CountReports(DebugUtils::Level::Exception), 0);
}

TEST_F(GameChapterDataManagerTest, UnreadableEntryLeavesTheLiveRecordAndIsReported) {
  // Stored texts, enciphered as the game would, that are not a readable run.
  Json good;
  GameChapterData stored = FullRun();
  // Serialises the record directly, without SaveBattle, to get a valid text that the cases can
  // damage.
  to_json(good, stored);
  // Copies the good record and replaces a single member, so each case built with it has one defect
  // and the rest of the record stays valid.
  auto with = [&good](const std::string& member, const Json& value) {
    Json j = good;
    j[member] = value;
    return j.dump();
  };
  struct Case {
    std::string name;
    std::string text;
  };
  // Several rows guard against lenient conversion: 2.5 would be cut to 2, 4294967296 is 2 to the
  // power 32 and would wrap to 0 in 32 bits, and "10x" would read as 10 if parsing stopped at the
  // first non-digit. The last rows are well formed and fail only because the tables lack the id.
  const std::vector<Case> cases = {
      {"not JSON", "{\"isInGame\": tru"},
      {"an array", "[1, 2, 3]"},
      {"a number", "42"},
      {"JSON null", "null"},
      {"a text for a number", with("currentWave", "3")},
      {"a fraction for an integer", with("currentWave", 2.5)},
      {"an integer beyond 32 bits", with("currentWave", 4294967296LL)},
      {"a number for a flag", with("isInGame", 1)},
      {"a state that does not exist", with("gameState", 42)},
      {"an unknown currency name", with("BuffCurrencyCount", Json::parse(R"({"Purple": 2})"))},
      {"a map key that is no number", with("BuffSelectedCount", Json::parse(R"({"10x": 2})"))},
      {"an object for a list", with("rollBuffList", Json::object())},
      {"a malformed nested record", with("summonPer", Json::parse(R"([{"_nPos": "two"}])"))},
      {"a hero the tables do not hold", with("heroId", 987654)},
      {"a chapter the tables do not hold", with("chapterId", 987654)},
      {"no hero at all", with("heroId", 0)},
      {"an offered buff the tables do not hold", with("rollBuffList", Json::parse("[1001, 987654]"))},
      {"a taken buff the tables do not hold", with("BuffSelectedCount", Json::parse(R"({"987654": 1})"))},
  };
  for (const auto& c : cases) {
    GameChapterDataManager::data = GameChapterData{};
    // A marker no stored text contains: the good record has wave 4 and a BuffData, so 77 with no
    // BuffData afterwards shows that nothing was copied before the fault was found, even when the
    // fault sits late in the record.
    GameChapterDataManager::data.currentWave = 77;
    DataUtils::SetString(GameChapterDataManager::Key(), c.text);
    // Reports add up over the loop, so each case is measured against the count just before its own
    // load and must add exactly one.
    const int before = CountReports(DebugUtils::Level::Exception);
    EXPECT_FALSE(GameChapterDataManager::LoadSavedBattle()) << c.name;
    EXPECT_EQ(GameChapterDataManager::data.currentWave, 77) << c.name;
    EXPECT_FALSE(GameChapterDataManager::data.BuffData.has_value()) << c.name;
    EXPECT_EQ(CountReports(DebugUtils::Level::Exception), before + 1) << c.name;
    // The entry stays until the next save or clear.
    EXPECT_TRUE(GameChapterDataManager::HasSavedBattle()) << c.name;
  }

  // The good text itself loads, so each case fails for its own reason.
  DataUtils::SetString(GameChapterDataManager::Key(), good.dump());
  EXPECT_TRUE(GameChapterDataManager::LoadSavedBattle());
}

TEST_F(GameChapterDataManagerTest, EntryThatDoesNotDecipherIsUnreadable) {
  for (const std::string raw : {"not base64 at all!", "QUJDRA==", ""}) {
    // Bypasses DataUtils, which would encipher the text and make it decipherable again. The second
    // text has the shape of base64, so a check of the alphabet alone does not stop it and the
    // deciphering itself has to fail.
    Engine::PlayerPrefs::SetString(GameChapterDataManager::Key(), raw);
    GameChapterDataManager::data.currentWave = 5;
    EXPECT_FALSE(GameChapterDataManager::LoadSavedBattle()) << raw;
    EXPECT_EQ(GameChapterDataManager::data.currentWave, 5);
  }
}

TEST_F(GameChapterDataManagerTest, MissingMembersKeepTheirDefaults) {
  // The hero and chapter are given because a load refuses ids the tables do not hold; the members
  // left out are no reason to refuse.
  DataUtils::SetString(GameChapterDataManager::Key(), R"({"heroId": 1, "chapterId": 1, "currentWave": 2})");
  ASSERT_TRUE(GameChapterDataManager::LoadSavedBattle());
  EXPECT_EQ(GameChapterDataManager::data.currentWave, 2);
  EXPECT_FALSE(GameChapterDataManager::data.isInGame);
  // A record loaded from such a text can lack its containers, so a successful load does not by
  // itself mean they may be dereferenced.
  EXPECT_FALSE(GameChapterDataManager::data.BuffData.has_value());
}

TEST_F(GameChapterDataManagerTest, ClearDeletesTheEntryButKeepsTheLiveRecord) {
  GameChapterDataManager::data = FullRun();
  GameChapterDataManager::SaveBattle();
  GameChapterDataManager::ClearSavedBattle();
  EXPECT_FALSE(GameChapterDataManager::HasSavedBattle());
  // FullRun set this flag to true, so clearing does change the live record here, while the wave
  // and the task counts below remain readable.
  EXPECT_FALSE(GameChapterDataManager::data.isInGame);
  EXPECT_EQ(GameChapterDataManager::data.currentWave, 4);
  EXPECT_EQ(GameChapterDataManager::data.TriggeredBattlePassTasks->At(BattlePassTaskType::PassWave), 3);
  EXPECT_FALSE(GameChapterDataManager::LoadSavedBattle());
}

TEST_F(GameChapterDataManagerTest, TaskProgressIsSummedByTypeAndSavedWithTheRun) {
  GameChapterDataManager::NewBattle();
  // The run is loaded again further down, and that load needs a hero and a chapter that exist in
  // the tables.
  GameChapterDataManager::data.heroId = 1;
  GameChapterDataManager::data.chapterId = 1;
  auto& d = GameChapterDataManager::data;
  d.AddBattlePassTask(BattlePassTaskType::BeatEnemy, 1);
  d.AddBattlePassTask(BattlePassTaskType::GotGem, 5);
  d.AddBattlePassTask(BattlePassTaskType::BeatEnemy, 1);
  d.AddActivityTask(ActivityTaskType::GotGem, 5);
  // Adding this to the 5 already counted would overflow 32 bits; the sum has to stop at 2147483647
  // instead of turning negative.
  d.AddActivityTask(ActivityTaskType::GotGem, std::numeric_limits<std::int32_t>::max());
  // Two separate events of 1 add up to 2 under one type, and the GotGem events between them are
  // counted apart.
  EXPECT_EQ(d.TriggeredBattlePassTasks->At(BattlePassTaskType::BeatEnemy), 2);
  EXPECT_EQ(d.TriggeredBattlePassTasks->At(BattlePassTaskType::GotGem), 5);
  EXPECT_EQ(d.TriggeredActivityTasks->At(ActivityTaskType::GotGem), std::numeric_limits<std::int32_t>::max());

  GameChapterDataManager::SaveBattle();
  GameChapterDataManager::data = GameChapterData{};
  ASSERT_TRUE(GameChapterDataManager::LoadSavedBattle());
  EXPECT_EQ(GameChapterDataManager::data.TriggeredBattlePassTasks->At(BattlePassTaskType::BeatEnemy), 2);
  EXPECT_EQ(GameChapterDataManager::data.TriggeredActivityTasks->Keys(),
            (std::vector<ActivityTaskType>{ActivityTaskType::GotGem}));

  // A record without buffers (a fresh process) makes them on the first event.
  GameChapterDataManager::data = GameChapterData{};
  // The reset record has no task map, so AddActivityTask must create it before counting.
  GameChapterDataManager::data.AddActivityTask(ActivityTaskType::BeatBoss, 1);
  EXPECT_EQ(GameChapterDataManager::data.TriggeredActivityTasks->At(ActivityTaskType::BeatBoss), 1);
}

}  // namespace

// Every state a run can be saved in reads back, the last of each enumeration included, and the
// first number past the last is refused.
TEST_F(GameChapterDataManagerTest, EverySavedStateLoadsAndOnePastTheLastIsRefused) {
  struct Case {
    const char* member;
    int last;
    // Takes a plain int and casts it inside, which lets one table drive three different enum
    // types.
    std::function<void(GameChapterData&, int)> set;
  };
  const std::vector<Case> cases = {
      {"gameState", static_cast<int>(GameState::Lose),
       [](GameChapterData& d, int v) { d.gameState = static_cast<GameState>(v); }},
      {"rpgState", static_cast<int>(RpgState::Lose),
       [](GameChapterData& d, int v) { d.rpgState = static_cast<RpgState>(v); }},
      {"puzzleState", static_cast<int>(PuzzleState::Complete),
       [](GameChapterData& d, int v) { d.puzzleState = static_cast<PuzzleState>(v); }},
  };
  for (const auto& c : cases) {
    // Assumes the states are numbered from 0 without gaps and that `last` is the highest. If a
    // state is added after it, the table must follow, or the refusal check below would meet a
    // number that is now valid.
    for (int value = 0; value <= c.last; ++value) {
      SCOPED_TRACE(std::string(c.member) + " " + std::to_string(value));
      GameChapterData saved = FullRun();
      c.set(saved, value);
      GameChapterDataManager::data = saved;
      GameChapterDataManager::SaveBattle();
      GameChapterDataManager::data = GameChapterData{};
      ASSERT_TRUE(GameChapterDataManager::LoadSavedBattle());
      // Compares the whole record, so a state that loads but disturbs another field fails as well.
      EXPECT_TRUE(GameChapterDataManager::data == saved);
    }
    SCOPED_TRACE(std::string(c.member) + " past the last");
    Json past;
    to_json(past, FullRun());
    // Only this number is out of range; the rest is the FullRun record that loaded in the loop
    // above, so a refusal can only come from the state.
    past[c.member] = c.last + 1;
    DataUtils::SetString(GameChapterDataManager::Key(), past.dump());
    EXPECT_FALSE(GameChapterDataManager::LoadSavedBattle());
  }
}

// Saving and clearing the run make the store durable at once: a run resumed after a crash
// needs the snapshot on disk, and a cleared one must not come back.
TEST_F(GameChapterDataManagerTest, SaveAndClearFlushTheStore) {
  auto recording = std::make_unique<RecordingStore>();
  // Taken before the move below: Install receives ownership, and this plain pointer is the test's
  // only way to the counters, usable while that store stays installed.
  RecordingStore* store = recording.get();
  Engine::PlayerPrefs::Install(std::move(recording));
  GameChapterDataManager::data = FullRun();
  GameChapterDataManager::SaveBattle();
  EXPECT_EQ(store->Flushes, 1);
  EXPECT_EQ(store->WritesOf(GameChapterDataManager::Key()), 1);
  // The counts alone do not show the order. A flush followed by the write would also give one of
  // each, but would leave a change pending.
  EXPECT_FALSE(store->HasPendingChanges()) << "the snapshot is written before the flush";
  GameChapterDataManager::ClearSavedBattle();
  // The counters run on from the save, so 2 means that clearing added one flush and, below, one
  // write, with the delete counted as a write of the key.
  EXPECT_EQ(store->Flushes, 2);
  EXPECT_EQ(store->WritesOf(GameChapterDataManager::Key()), 2) << "the delete";
  EXPECT_FALSE(store->HasPendingChanges());
}
