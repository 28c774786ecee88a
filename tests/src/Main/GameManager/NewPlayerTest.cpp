/*
 * Drives a first launch end to end and reads the player record afterwards. The tests place the
 * managers first and only then add the session component, so that whatever the session starts
 * finds them in place. Anything a test wants the launch to meet, such as leftover values or a
 * swapped loot table, goes in between those two calls. The results are read through the record,
 * and two tests also go through a restart to see what the store kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/Application.h"

#include "Entities/InvitationCodeEntities.h"
#include "Entities/ItemEntities.h"
#include "Entities/LootEntities.h"
#include "Framework/Common/GameConstants.h"
#include "Framework/Managers/EntityManager.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/TalentManager.h"

namespace {

// The first launch of a fresh install, from the session's first-launch event through every
// reset and the starter gift, on the game's own tables.
class NewPlayerTest : public LifecycleFixture {
 protected:
  // The five progression managers share one host that outlives scene loads. Call this before
  // StartSession, and again after ShutdownEngine, as the later-launch test does.
  void PlaceAll() {
    PlaceManagers(false);
    Engine::GameObject* host = Engine::GameObject::Create("Progression");
    Engine::Object::DontDestroyOnLoad(host);
    host->AddComponent<LootManager>();
    host->AddComponent<ChapterManager>();
    host->AddComponent<HeroManager>();
    host->AddComponent<EquipManager>();
    host->AddComponent<TalentManager>();
  }
  // Adding the component is not enough by itself: the tests read the record after these two steps.
  void StartSession() {
    Engine::GameObject::Create("Session")->AddComponent<Framework::SessionManager>();
    Step(2);
  }
};

TEST_F(NewPlayerTest, AFirstLaunchSetsUpTheWholeRecord) {
  PlaceAll();
  // Leftovers a reset must clear (a record never initialised can still hold entries).
  Record().TalentLevelMap().Set(4, 3);
  Record().SetTalentCount(2);
  Record().SetIsSpeedUpUnlock(true);
  // 40 is chosen to tell the outcomes apart: without a reset the gift of 2 would end at 42, and
  // with the gift before the reset the 2 would be lost.
  Record().SetHeroLevelUpMedal(40);
  Record().ChapterEnterCountMap().Set(3, 2);
  StartSession();

  GameDataProxy& r = Record();
  EXPECT_TRUE(r.IsInit());
  EXPECT_EQ(r.DataVersion(), 3);
  // The exact match relies on the test clock standing still between the launch and this read.
  EXPECT_EQ(r.FirstOpenDate(), Clock().UtcNow());
  EXPECT_EQ(r.Level(), 1);
  EXPECT_EQ(r.Nickname(), std::optional<std::string>("Player"));
  EXPECT_EQ(r.ProtagonistHeadId(), 1) << "the first head open from the start";
  EXPECT_FALSE(r.IsSpeedUpUnlock());
  EXPECT_EQ(r.CurrentChapter(), 1);
  EXPECT_EQ(r.SelectedChapterId(), 1);
  EXPECT_TRUE(r.ChapterEnterCountMap().empty());
  for (std::int32_t slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(r.PosEquipLevelMap().Get(slot), 1);
    // The key check shows that the 0 read next is a stored entry and not merely the lack of one.
    EXPECT_TRUE(r.PosEquippedMap().ContainsKey(slot));
    EXPECT_EQ(r.PosEquippedMap().Get(slot), 0);
    EXPECT_EQ(r.PosEquipCurrencyMap().Get(slot), 0);
  }
  EXPECT_TRUE(r.EquipCountMap().empty());
  EXPECT_EQ(r.TalentCount(), 0);
  EXPECT_TRUE(r.TalentLevelMap().empty());
  ASSERT_EQ(r.UnlockedHeroLevelMap().Count(), 1u);
  EXPECT_EQ(r.UnlockedHeroLevelMap().Get(1), 1);
  EXPECT_EQ(r.SelectedHeroId(), 1);
  // Loot 1024 of the data set: 100 diamonds, 500 gold, 2 hero medals (after the hero reset).
  EXPECT_EQ(r.Diamond(), 100);
  EXPECT_EQ(r.Gold(), 500);
  EXPECT_EQ(r.HeroLevelUpMedal(), 2);
  EXPECT_EQ(r.MotivateLogLevelNextPoint(), 5);
  EXPECT_EQ(r.CurrentSessionCount(), 1);

  // All of it is in the store.
  Restart(false);
  // Record() is called afresh from here on, because r was bound before the restart.
  EXPECT_TRUE(Record().IsInit());
  EXPECT_EQ(Record().Gold(), 500);
  EXPECT_EQ(Record().PosEquipLevelMap().Get(6), 1);
  EXPECT_EQ(Record().UnlockedHeroLevelMap().Get(1), 1);
  EXPECT_EQ(Record().Nickname(), std::optional<std::string>("Player"));
}

TEST_F(NewPlayerTest, EquipmentAndScrollsOfTheStarterGiftSurviveTheResets) {
  PlaceAll();
  // A starter gift that holds an equipment item and slot scrolls.
  LootEntities loot;
  LootEntity gift;
  gift.Id = GameConstants::NewPlayerLootId;
  // Entries are item, then count: 100 of item 1, one of item 11011 and five of item 101. The five
  // scrolls are expected under slot 1.
  gift.BasicLoot = {{1, 100}, {11011, 1}, {101, 5}};
  loot.Data = {gift};
  // The swap has to precede StartSession, which is where the gift is granted. The item table stays
  // the loaded one so that the gift's items can be resolved.
  LootManager::Instance()->UseTables(loot, EntityManager::InstanceRef().TableOrEmpty<ItemEntities>(), InvitationCodeEntities{});
  StartSession();

  EXPECT_EQ(Record().PosEquipCurrencyMap().Get(1), 5) << "scrolls granted after the slot reset";
  std::int64_t equipment = 0;
  // Summing over the whole map keeps the check independent of the key the item is stored under.
  for (const auto& entry : Record().EquipCountMap()) equipment += entry.second;
  EXPECT_EQ(equipment, 1) << "equipment granted after the equipment reset";
  EXPECT_EQ(Record().PosEquipLevelMap().Get(1), 1);
}

TEST_F(NewPlayerTest, ALaterLaunchDoesNotSetUpThePlayerAgain) {
  PlaceAll();
  StartSession();
  // 3 gold and level 4 differ from the 500 and 1 a first launch leaves, so a second setup would
  // show.
  Record().SetGold(3);
  Record().SetLevel(4);
  Engine::Application::Quit();
  ShutdownEngine();
  PlaceAll();
  StartSession();
  EXPECT_EQ(Record().Gold(), 3);
  EXPECT_EQ(Record().Level(), 4);
  EXPECT_EQ(Record().CurrentSessionCount(), 2);
  EXPECT_TRUE(AppsFlyerManager::IsInit);
}

}  // namespace
