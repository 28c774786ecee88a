// The three bonus layers from outside the run, summed into a hero's stats the way a fight
// set-up and the hero page build them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EquipTestTables.h"
#include "Game/Rpg/HeroData.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/TalentManager.h"
#include "ProgressionFixture.h"

namespace {

const std::string kTalents = R"({"Data": [
  {"Id": 4, "UnlockNeedLv": 1, "Weight": 10, "NameLanguage": "n", "MaxLv": 0, "EffectPerLv": 0.02, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"},
  {"Id": 5, "UnlockNeedLv": 1, "Weight": 10, "NameLanguage": "n", "MaxLv": 0, "EffectPerLv": 0.03, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"},
  {"Id": 9, "UnlockNeedLv": 1, "Weight": 10, "NameLanguage": "n", "MaxLv": 0, "EffectPerLv": 0.01, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"},
  {"Id": 12, "UnlockNeedLv": 1, "Weight": 10, "NameLanguage": "n", "MaxLv": 0, "EffectPerLv": 0.05, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"}
]})";

const std::string kBless = R"({"Data": [
  {"Id": 1, "NeedRV": 0, "BuffValue": 0.05},
  {"Id": 2, "NeedRV": 2, "BuffValue": 0.1},
  {"Id": 3, "NeedRV": 3, "BuffValue": 0.2}
]})";

class EquipTalentBlessingHeroStatsTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    for (const auto& [name, json] : EquipTestTables::All()) UseTable(name, *json);
    UseTable("Talent", kTalents);
    UseTable("Bless", kBless);
    EquipManager::Instance()->ResetEquipment();
    TalentManager::Instance()->ResetTalents();
    hero_.CriticalChance = 0.1f;
    level_.HpMax = 1000;
    level_.Attack = 100;
    level_.Defense = 50;
    level_.HpPercent = 0.1f;
    level_.AttackPercent = 0.2f;
  }

  // Slot 1: the quality-3 item at level 3 (20 hp, 12 atk, 2 def; AttackRate 0.2, DefenseRate
  // 0.1). Slot 2: the quality-1 item at level 2 (80 hp, 2 def; HpMaxRate 0.2). Together they
  // complete suit 1, whose AttackRate row goes to the table only.
  void OwnEquipment() {
    auto& equip = *EquipManager::Instance();
    Record().EquipCountMap().Set(1013, 1);
    Record().EquipCountMap().Set(1021, 1);
    ASSERT_TRUE(equip.EquipItem(1, 1013));
    ASSERT_TRUE(equip.EquipItem(2, 1021));
    Record().PosEquipLevelMap().Set(1, 3);
    Record().PosEquipLevelMap().Set(2, 2);
  }
  // AttackRate 0.02 x 2, HpMaxRate 0.03 x 3, CriticalChance 0.01 x 5, ExtraGold 0.05 to the table.
  static void LearnTalents() {
    auto& talents = *TalentManager::Instance();
    talents.SetTalentLevel(4, 2);
    talents.SetTalentLevel(5, 3);
    talents.SetTalentLevel(9, 5);
    talents.SetTalentLevel(12, 1);
  }
  // The health blessing, activated for the fifth time: level 2, 0.2.
  void BlessHealth() {
    Record().BlessingCountMap().Set(static_cast<std::int32_t>(BlessingIndex::Hp), 4);
    BlessingManager::Instance()->ActivateBlessing(BlessingIndex::Hp);
  }

  HeroEntity hero_;
  HeroLevelEntity level_;
};

TEST_F(EquipTalentBlessingHeroStatsTest, MenuAndRunValuesOfEachLayer) {
  struct Case {
    std::string name;
    bool equipment, talents, blessing;
    float outerHp, outerAttack, outerDefense, outerCrit;
    float hp, attack, defense;
    std::int64_t suit;
  };
  const std::vector<Case> cases = {
      // 1000 x 1.1, 100 x 1.2, 50 x 1.
      {"level only", false, false, false, 1100, 120, 50, 0.1f, 1100, 120, 50, 0},
      // (1000 + 100) x (1 + 0.1 + 0.2), (100 + 12) x (1 + 0.2 + 0.2), (50 + 4) x (1 + 0.1).
      {"with equipment", true, false, false, 1430, 156.8f, 59.4f, 0.1f, 1430, 156.8f, 59.4f, 1},
      // Talents add 0.09 to the health rate, 0.04 to the attack rate and 0.05 to crit:
      // 1100 x 1.39, 112 x 1.44; the blessing multiplies the run's health by 1 + 0.2 only.
      {"all three layers", true, true, true, 1529, 161.28f, 59.4f, 0.15f, 1834.8f, 161.28f, 59.4f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EquipManager::Instance()->ResetEquipment();
    TalentManager::Instance()->ResetTalents();
    Record().Blessing().Clear();
    if (c.equipment) OwnEquipment();
    if (c.talents) LearnTalents();
    if (c.blessing) BlessHealth();

    HeroData data;
    data.LoadBase(hero_, level_);
    data.LoadEquipmentBonus();
    data.LoadTalentBonus();
    data.LoadBlessingBonus();
    EXPECT_NEAR(data.OuterHpMax(), c.outerHp, 1e-2f);
    EXPECT_NEAR(data.OuterAttack(), c.outerAttack, 1e-3f);
    EXPECT_NEAR(data.OuterDefense(), c.outerDefense, 1e-3f);
    EXPECT_NEAR(data.OuterCriticalChance(), c.outerCrit, 1e-6f);
    EXPECT_NEAR(data.HpMax(), c.hp, 1e-2f);
    EXPECT_NEAR(data.Attack(), c.attack, 1e-3f);
    EXPECT_NEAR(data.Defense(), c.defense, 1e-3f);
    EXPECT_EQ(data.SuitId, c.suit);
    if (c.equipment) {
      const auto* suitRow = data.EquipStats.Find(EquipStatType::AttackRate);
      ASSERT_NE(suitRow, nullptr);
      EXPECT_NEAR((*suitRow)[0], 0.25f, 1e-6f);
    } else {
      EXPECT_TRUE(data.EquipStats.empty());
    }
    if (c.talents) {
      const auto* gold = data.TalentStats.Find(TalentIdType::ExtraGold);
      ASSERT_NE(gold, nullptr);
      EXPECT_NEAR(*gold, 0.05f, 1e-6f);
    } else {
      EXPECT_TRUE(data.TalentStats.empty());
    }
  }
}

}  // namespace
