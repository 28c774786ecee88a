/*
 * Checks what happens to a stored player record at launch and when a cloud copy arrives. The
 * migration tests write an old-version record, restart, step the engine and compare the new maps
 * and the number of persists. The cloud tests start from a settled local record holding 10 gold,
 * hand a downloaded record to the social manager and watch the player manager swap it in. The last
 * two follow the other direction, from Persist to the commits seen by the platform. Sign-in state
 * and the first cloud read gate both directions, so the order in which a test sets them matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/GameData.h"
#include "Data/GameDataJson.h"
#include "Framework/Social/SocialHandler.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"
#include "PlayGames/PlayGamesPlatform.h"

namespace {

class PlayerManagerTest : public LifecycleFixture {};

// --- the data-version migration ---

class MigrationTest : public PlayerManagerTest {};

// A single owned tier number becomes the list of tiers up to it: 2 gives {1, 2}, 1 gives {1} and 0
// gives a list that exists but is empty. The stored 5 also gives {1, 2}, so tiers above 2 are cut
// off.
TEST_F(MigrationTest, Version1RebuildsTheOwnedPassTiersAndStepsUpTo3) {
  PlaceProfile();
  Record().SetIsInit(true);
  Record().SetDataVersion(1);
  auto& vip = Record().BattlePassPeriodVipMap();
  vip.Set(7, 2);
  vip.Set(8, 1);
  vip.Set(9, 0);
  vip.Set(10, 5);
  // The count is part of what survives the restart, so it can be compared across it.
  const std::int32_t savesBefore = Record().SaveCount();
  Restart();
  Step(2);

  EXPECT_EQ(Record().DataVersion(), 3);
  const auto& tiers = Record().BattlePassPeriodBuyVipMap();
  EXPECT_EQ(tiers.Get(7), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(tiers.Get(8), (std::vector<std::int32_t>{1}));
  ASSERT_TRUE(tiers.ContainsKey(9));
  EXPECT_TRUE(tiers.Get(9).empty());
  EXPECT_EQ(tiers.Get(10), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Record().BattlePassPeriodVipMap().Get(7), 2) << "the old map is left unchanged";
  EXPECT_EQ(Record().SaveCount(), savesBefore + 2) << "persisted by both steps, 1 -> 2 and 2 -> 3";

  // Stored: the next launch reads version 3 and migrates nothing.
  Restart();
  Step(2);
  EXPECT_EQ(Record().DataVersion(), 3);
  EXPECT_EQ(Record().BattlePassPeriodBuyVipMap().Get(8), (std::vector<std::int32_t>{1}));
}

TEST_F(MigrationTest, Version2MovesTheOpeningEventIntoThePerActivityMaps) {
  PlaceProfile();
  Record().SetIsInit(true);
  Record().SetDataVersion(2);
  const auto start = Engine::DateTime(2024, 2, 1, 8, 0, 0, Engine::DateTimeKind::Utc);
  Record().SetActivityVersion(4);
  Record().SetActivityStartTime(start);
  // The task columns are task id, progress and claimed flag, as the rebuilt task at the end of the
  // test confirms with progress 4 and claimed set.
  Record().ActivityTaskDetailMap().Set(11, {11, 4, 1});
  Record().ActivityTaskDetailMap().Set(12, {12, 0, 0});
  Record().ActivityPackMap().Set(21, 2);
  Record().ActivityBoxMap().Set(31, true);
  Record().ActivityBoxMap().Set(32, false);
  Restart();
  Step(2);

  EXPECT_EQ(Record().DataVersion(), 3);
  // The first activity row of the data set is the opening event, 7 days long.
  EXPECT_EQ(Record().ActivityIdVersionMap().Get(1), 4);
  EXPECT_EQ(Record().ActivityIdStartTimeMap().Get(1), start);
  EXPECT_EQ(Record().ActivityIdEndTimeMap().Get(1), start.AddDays(7));
  // The activity id, 1 here, goes to the end of a task entry but to the front of pack and box
  // entries. Task {11, 4, 1} becomes {11, 4, 1, 1}, pack 21 with count 2 becomes {1, 2}, and a box
  // flag turns into 1 or 0 after the id.
  EXPECT_EQ(Record().ActivityTaskUidMap().Get(11), (std::vector<std::int64_t>{11, 4, 1, 1}));
  EXPECT_EQ(Record().ActivityTaskUidMap().Get(12), (std::vector<std::int64_t>{12, 0, 0, 1}));
  EXPECT_EQ(Record().ActivityPackUidMap().Get(21), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(Record().ActivityBoxUidMap().Get(31), (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(Record().ActivityBoxUidMap().Get(32), (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(Record().ActivityPackMap().Get(21), 2) << "the old fields stay as they are";
  auto* opening = ActivityManager::Instance()->GetActivity<OpeningActivityManager>(ActivityIDEnum::Opening);
  ASSERT_NE(opening, nullptr);
  // The event's records are rebuilt from the moved maps: task 11 is a day-3 task of the data
  // set, open a month after the start.
  const auto& day3 = opening->GetDayTasks(3);
  // Searching by id avoids relying on the order of tasks within the day.
  auto task = std::find_if(day3.begin(), day3.end(), [](const auto& t) { return t.TaskId == 11; });
  ASSERT_NE(task, day3.end());
  EXPECT_TRUE(task->Claimed);
  EXPECT_EQ(task->Progress, 4);
}

TEST_F(MigrationTest, StepsThatHaveNothingToMoveOnlyRaiseTheVersion) {
  struct Case {
    std::int32_t stored;
    // Expected rise of SaveCount over the launch. From 0 the steps are 0 to 1, 1 to 2 and 2 to 3,
    // hence 3. From -4 it is 3 as well, not 7, so the first step lands on 1 whatever the negative
    // value.
    int persists;
  };
  // Version 2 without the opening event (ActivityVersion 0); 0 and below climb one step at a
  // time; above 3 is set back without a persist.
  for (const Case c : {Case{2, 1}, Case{0, 3}, Case{-4, 3}, Case{5, 0}, Case{3000, 0}}) {
    SCOPED_TRACE(c.stored);
    // A new in-memory store per case keeps the previous case's record from being loaded. The
    // engine goes down first so that nothing still running uses the store being replaced.
    ShutdownEngine();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    PlaceProfile();
    Record().SetIsInit(true);
    Record().SetDataVersion(c.stored);
    const std::int32_t saves = Record().SaveCount();
    Restart();
    Step(2);
    EXPECT_EQ(Record().DataVersion(), 3);
    EXPECT_EQ(Record().SaveCount(), saves + c.persists);
    EXPECT_TRUE(Record().ActivityIdVersionMap().empty());
    EXPECT_TRUE(Record().BattlePassPeriodBuyVipMap().empty());
  }
}

// Lowering 5 to 3 costs no persist of its own, so a second restart is needed to show that later
// launches see 3 too. That last read comes without any further step.
TEST_F(MigrationTest, AStoredVersionAbove3ReadsBackAs3) {
  PlaceProfile();
  Record().SetIsInit(true);
  Record().SetDataVersion(5);
  Restart();
  Step(2);
  ASSERT_EQ(Record().DataVersion(), 3);
  Restart(false);
  EXPECT_EQ(Record().DataVersion(), 3);
}

// --- the downloaded cloud copy ---

class CloudCopyTest : public PlayerManagerTest {
 protected:
  void SetUp() override {
    PlayerManagerTest::SetUp();
    PlaceProfile();
    Record().SetIsInit(true);
    // Version 3 keeps the migration out of these tests, and 10 gold marks the local record against
    // the cloud amounts used below.
    Record().SetDataVersion(3);
    Record().SetGold(10);
    Restart();
    Step(2);
    // Set after the restart so that it applies to the social manager the test goes on to use.
    Social().SetSignInStatus(SocialSignInStatus::Success);
  }
  SocialManager& Social() { return *SocialManager::Instance(); }
  // The platform up and signed in, the record as the cloud's data type.
  static void SignInToTheCloud() {
    // Needed by the tests that inspect commits. It is separate from the sign-in status in SetUp,
    // which the download tests get by with alone.
    auto& platform = Sdk::PlayGamesPlatform::Get();
    platform.Activate();
    platform.Authenticate(false, nullptr);
    SocialHandler::InstallCloudRules();
  }

  static std::unique_ptr<GameData> CloudRecord(std::int32_t gold) {
    auto data = std::make_unique<GameData>();
    // Marked as initialised and at version 3, so the copy looks neither new nor in need of
    // migration once it is swapped in.
    data->IsInit = true;
    data->DataVersion = 3;
    data->Gold = gold;
    data->Nickname = "Cloudy";
    data->UnlockedHeroLevelMap.Set(4, 9);
    return data;
  }
};

TEST_F(CloudCopyTest, ADownloadedRecordReplacesTheLocalOneWholeAndIsStored) {
  // Kept for its address alone; it must not be dereferenced after the swap, when the old proxy may
  // be gone.
  GameDataProxy* before = &Record();
  // Cleared so that IsInit further down can be true only through the reload and not through the
  // launch in SetUp.
  AppsFlyerManager::Reset();
  Social().OnCloudDataLoaded(CloudRecord(777));

  EXPECT_NE(&Record(), before) << "a new proxy over the downloaded record";
  EXPECT_EQ(Record().Gold(), 777);
  EXPECT_EQ(Record().Nickname(), std::optional<std::string>("Cloudy"));
  EXPECT_EQ(Record().UnlockedHeroLevelMap().Get(4), 9);
  EXPECT_TRUE(Social().IsCloudReady());

  // The menu is reloaded; once it is there the guides are dropped and attribution starts.
  EXPECT_EQ(TutorialManager::Instance()->ResetCount(), 0);
  Step(1);
  EXPECT_EQ(MainController::Instance()->MenuLoadCount(), 1);
  EXPECT_EQ(MainController::Instance()->CurrentStatus, MainController::Status::Menu);
  EXPECT_EQ(TutorialManager::Instance()->ResetCount(), 1);
  EXPECT_TRUE(AppsFlyerManager::IsInit);

  // Every entry was written anew: the next launch loads the downloaded record from the store.
  Restart(false);
  EXPECT_EQ(Record().Gold(), 777);
  EXPECT_EQ(Record().UnlockedHeroLevelMap().Get(4), 9);
}

TEST_F(CloudCopyTest, ACopyIsAppliedOnceAndOtherKindsAreIgnored) {
  Social().OnCloudDataLoaded(CloudRecord(500));
  Step(1);
  ASSERT_EQ(Record().Gold(), 500);
  GameDataProxy* applied = &Record();
  // One more than the downloaded 500, so a second application of the same copy would visibly undo
  // it.
  Record().SetGold(501);

  // Applying again finds nothing waiting.
  PlayerManager::Instance()->ApplyCloudData();
  Step(1);
  EXPECT_EQ(&Record(), applied);
  EXPECT_EQ(Record().Gold(), 501);
  EXPECT_EQ(MainController::Instance()->MenuLoadCount(), 1);

  // A downloaded record of another type is taken but not applied.
  struct OtherRecord : ICloudSavedData {
    void Load() override {}
    void Save() override {}
    Engine::DateTime GetSaveTime() const override { return {}; }
    void SetSaveTime(const Engine::DateTime&) override {}
  };
  // This type implements the interface but is not GameData, which is what the player manager can
  // put in place of the record.
  Social().OnCloudDataLoaded(std::make_unique<OtherRecord>());
  Step(1);
  EXPECT_EQ(&Record(), applied);
  EXPECT_EQ(Record().Gold(), 501);
  EXPECT_EQ(MainController::Instance()->MenuLoadCount(), 1);
}

TEST_F(CloudCopyTest, NothingIsTakenBeforeSignInAndTheCopyWaitsForIt) {
  Social().SetSignInStatus(SocialSignInStatus::Waiting);
  Social().OnCloudDataLoaded(CloudRecord(900));
  EXPECT_EQ(Record().Gold(), 10);

  // The player manager applies what waits when it is enabled again.
  Social().SetSignInStatus(SocialSignInStatus::Success);
  // The copy is not handed over a second time, so reading 900 afterwards proves it was held
  // through the wait and not dropped. Enabling is the trigger here; the status change comes first
  // because the copy needs it.
  PlayerManager::Instance()->SetEnabled(false);
  PlayerManager::Instance()->SetEnabled(true);
  EXPECT_EQ(Record().Gold(), 900);
}

TEST_F(CloudCopyTest, AfterTheFirstReadEveryPersistUploadsTheRecordAtMostOnceIn120Seconds) {
  SignInToTheCloud();
  Social().OnCloudDataLoaded(nullptr);  // the first read found nothing: uploads may start
  ASSERT_TRUE(Social().IsCloudReady());
  // A reference, so the later uploads show up in it without asking the platform again.
  const auto& commits = Sdk::PlayGamesPlatform::Get().Commits();

  Record().SetGold(11);
  Record().Persist(false);
  // While it is in flight, a save only replaces what the running upload commits.
  Record().SetGold(12);
  Record().Persist(false);
  // Both saves fall before these steps, so they share one upload, and it carries 12 rather than
  // 11.
  Step(3);
  ASSERT_EQ(commits.size(), 1u);
  auto uploaded = GameDataJson::FromCloudBytes(commits.back().Data);
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(uploaded->Gold, 12);
  EXPECT_EQ(uploaded->_couldSaveTime, Clock().UtcNow());

  // One second short of the 120 s limit, so the unforced persist leaves the count at 1 while the
  // forced one right after raises it to 2.
  Advance(119);
  Record().Persist(false);
  Step(3);
  EXPECT_EQ(commits.size(), 1u) << "119 s after the last start";
  Record().Persist(true);
  Step(3);
  EXPECT_EQ(commits.size(), 2u) << "a forced save ignores the throttle";

  // Counted from the forced upload, which makes it 239 s after the first, so the limit has passed
  // whichever of the two it is measured from.
  Advance(120);
  Record().Persist(false);
  Step(3);
  EXPECT_EQ(commits.size(), 3u);
}

// Each gate is closed in turn while the other is open: first signed in without a settled read,
// then a settled read with sign-in failed. Both persists are forced, which shows that forcing
// skips the throttle but not these gates.
TEST_F(CloudCopyTest, UploadsWaitForSignInAndTheFirstRead) {
  SignInToTheCloud();
  Record().Persist(true);
  Step(3);
  EXPECT_TRUE(Sdk::PlayGamesPlatform::Get().Commits().empty()) << "the first cloud read is not settled";
  Social().OnCloudDataLoaded(nullptr);
  Social().SetSignInStatus(SocialSignInStatus::Failed);
  Record().Persist(true);
  Step(3);
  EXPECT_TRUE(Sdk::PlayGamesPlatform::Get().Commits().empty()) << "not signed in";
}

}  // namespace
