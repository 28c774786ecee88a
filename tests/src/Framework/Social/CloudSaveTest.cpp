/*
 * Checks the cloud save from sign-in through the first read to uploads, and the rule that chooses
 * between a local and a cloud copy. The fixture places the cloud manager and the social handler on
 * the profile's object, then advances frames while a scripted platform answers. Uploads may start
 * once the first read has settled, either by finding no usable copy or by applying or rejecting
 * one. A save first compares itself with the stored copy, so a better cloud record replaces the
 * local one instead of being overwritten.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Data/GameDataJson.h"
#include "Framework/Social/CloudDataManager.h"
#include "Framework/Social/SocialHandler.h"
#include "Framework/Utils/EncryptUtils.h"
#include "LifecycleFixture.h"
#include "PlayGames/PlayGamesPlatform.h"

namespace {

using Platform = Sdk::PlayGamesPlatform;

// --- the rule between two copies ---

TEST(PreferCloudTest, TheFirstDifferingFieldDecidesInOrder) {
  const Engine::DateTime now(2024, 3, 4, 12, 0, 0, Engine::DateTimeKind::Utc);
  // The defaults let a case leave out trailing fields, so most rows omit the save time.
  struct Side {
    std::int32_t purchases = 0, videos = 0;
    std::int64_t chapter = 0;
    std::int32_t saves = 0;
    double secondsFromNow = 0;
  };
  struct Case {
    const char* name;
    Side local, cloud;
    bool cloudWins;
  };
  // In the rows that test an earlier field, the losing side often has much higher later fields. In
  // the first row 3 purchases beat 2 although videos, chapter and saves all favour the local side,
  // so a rule that summed the fields or changed their order would fail.
  const std::vector<Case> cases = {
      {"more purchases in the cloud beat everything else", {2, 9, 30, 99}, {3, 0, 1, 0}, true},
      {"more purchases locally", {3, 0, 1, 0}, {2, 9, 30, 99}, false},
      {"rewarded videos next", {1, 4, 30, 99}, {1, 5, 1, 0}, true},
      {"then the chapter", {1, 5, 10, 99}, {1, 5, 12, 0}, true},
      {"a lower cloud chapter", {1, 5, 12, 0}, {1, 5, 10, 99}, false},
      {"then the save count", {1, 5, 12, 7}, {1, 5, 12, 8}, true},
      {"then the save time", {1, 5, 12, 8, 0}, {1, 5, 12, 8, 1}, true},
      {"an older save time", {1, 5, 12, 8, 0}, {1, 5, 12, 8, -1}, false},
      {"all equal keeps the local copy", {1, 5, 12, 8}, {1, 5, 12, 8}, false},
  };
  auto make = [&](const Side& s) {
    GameData d;
    d.PurchaseCount = s.purchases;
    d.RewardedVideoCount = s.videos;
    d.CurrentChapter = s.chapter;
    d.SaveCount = s.saves;
    // The save time is an offset from one fixed moment, so +1 is a second newer and -1 a second
    // older.
    d._couldSaveTime = now + Engine::TimeSpan::FromSeconds(s.secondsFromNow);
    return d;
  };
  for (const auto& c : cases) {
    GameData local = make(c.local);
    GameData cloud = make(c.cloud);
    EXPECT_EQ(SocialHandler::PreferCloud(local, cloud), c.cloudWins) << c.name;
  }
}

// --- sign-in, the first read, uploads ---

class CloudSaveTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    PlaceProfile();
    Record().SetIsInit(true);
    Record().SetDataVersion(PlayerManager::CurrentDataVersion);
    // This is the local value that a rejected download must leave in place.
    Record().SetGold(10);
    Restart();
    Step(2);
  }

  // Places what the start scene holds for the cloud and lets sign-in and the first read run.
  void StartSocial() {
    // Looked up on every call, because tests call this again after Restart.
    host_ = Engine::Object::FindFirstObjectOfType<Framework::ProfileManager>()->gameObject();
    host_->AddComponent<CloudDataManager>();
    host_->AddComponent<SocialHandler>();
    Step(6);
  }
  void SignInWithAnEmptyCloud() {
    StartSocial();
    ASSERT_TRUE(Social().IsSignedIn());
    ASSERT_TRUE(Social().IsCloudReady());
  }

  static SocialManager& Social() { return *SocialManager::Instance(); }
  static Platform& Cloud() { return Platform::Get(); }
  // Builds a record marked as initialised and of the current data version. Purchases decide
  // whether it wins, and the gold shows afterwards which copy is in use.
  static std::unique_ptr<GameData> CloudRecord(std::int32_t purchases, std::int32_t gold) {
    auto data = std::make_unique<GameData>();
    data->IsInit = true;
    data->DataVersion = PlayerManager::CurrentDataVersion;
    data->PurchaseCount = purchases;
    data->Gold = gold;
    return data;
  }
  // Dereferences the result directly, so the record must be one that can be serialised and
  // encrypted.
  static std::vector<std::uint8_t> Bytes(const GameData& data) { return *GameDataJson::ToCloudBytes(data); }
  // Stores the bytes under the name the cloud manager opens, as if an earlier upload had put them
  // there.
  static void StoreInCloud(const GameData& data) { Cloud().SetStoredData(CloudDataManager::SavedGameName, Bytes(data)); }
  // Real time passes: frames of whole seconds.
  static void WaitSeconds(int seconds) { Engine::Application::StepFrames(seconds, 1.0f); }

  Engine::GameObject* host_ = nullptr;
};

TEST_F(CloudSaveTest, SignInAnswersOnALaterFrameAndAFailureKeepsTheRecordLocal) {
  // The result is scripted before the handler exists, because placing the handler starts the
  // sign-in. The components are added by hand here since StartSocial would run six frames and pass
  // the waiting state.
  Cloud().ScriptSignIn(Platform::SignInResult::Canceled);
  host_ = Engine::Object::FindFirstObjectOfType<Framework::ProfileManager>()->gameObject();
  host_->AddComponent<CloudDataManager>();
  host_->AddComponent<SocialHandler>();
  Step(1);
  EXPECT_EQ(Social().GetSignInStatus(), SocialSignInStatus::Waiting) << "the answer waits for the next frame";
  Step(3);
  EXPECT_EQ(Social().GetSignInStatus(), SocialSignInStatus::Failed);
  EXPECT_TRUE(Reported("sign-in canceled"));
  EXPECT_EQ(Cloud().OpenCount(), 0);
  // Without a sign-in a forced save stays local and leaves no commit behind.
  Record().Persist(true);
  Step(4);
  EXPECT_TRUE(Cloud().Commits().empty());

  // From the settings popup: the interactive sign-in, then the first read.
  Social().SocialSignInManually();
  // The state changes within the call itself, while the answer needs the frames that follow.
  EXPECT_EQ(Social().GetSignInStatus(), SocialSignInStatus::Logging);
  Step(5);
  EXPECT_TRUE(Social().IsSignedIn());
  EXPECT_EQ(Cloud().InteractiveSignInCount(), 1);
  EXPECT_TRUE(Social().IsCloudReady());
}

TEST_F(CloudSaveTest, AnActivationThatThrowsIsLoggedAndLeavesThePlayerSignedOut) {
  Cloud().SetActivateThrows(true);
  StartSocial();
  // The exception must not escape into the frame loop; the status simply stays at its starting
  // value.
  EXPECT_EQ(Social().GetSignInStatus(), SocialSignInStatus::NotInit);
  EXPECT_TRUE(Reported("activation failed"));
}

TEST_F(CloudSaveTest, AFirstReadThatFindsNothingLetsUploadsStart) {
  SignInWithAnEmptyCloud();
  Record().SetGold(11);
  // Hands the record over for upload; the steps after it let the open and the commit finish.
  Record().Persist(true);
  Step(3);
  ASSERT_EQ(Cloud().Commits().size(), 1u);
  EXPECT_EQ(GameDataJson::FromCloudBytes(Cloud().Commits()[0].Data)->Gold, 11);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(Cloud().Commits()[0].Description.rfind(ServiceSettings::Get().CloudDescriptionPrefix, 0), 0u);
}

TEST_F(CloudSaveTest, SavingTheCurrentCopyNeverCommitsABlankRecord) {
  SignInWithAnEmptyCloud();
  // Before any save there is no current copy to send, so the call refuses instead of uploading an
  // empty record.
  EXPECT_FALSE(Social().SaveCurrentToCloud(true)) << "nothing was handed over yet";
  Step(3);
  EXPECT_TRUE(Cloud().Commits().empty());
  Record().SetGold(33);
  Record().Persist(true);
  Step(3);
  EXPECT_TRUE(Social().SaveCurrentToCloud(true));
  Step(3);
  // The first commit comes from the save and the second from the explicit request, which sends the
  // same record again.
  ASSERT_EQ(Cloud().Commits().size(), 2u);
  EXPECT_EQ(GameDataJson::FromCloudBytes(Cloud().Commits()[1].Data)->Gold, 33);
}

TEST_F(CloudSaveTest, AtLoadANewerCopyReplacesTheRecordAndAnOlderOneIsLeft) {
  // One purchase in the cloud beats none locally, so the gold goes from 10 to 500.
  StoreInCloud(*CloudRecord(1, 500));
  StartSocial();
  EXPECT_EQ(Record().Gold(), 500) << "one more purchase in the cloud";
  EXPECT_TRUE(Social().IsCloudReady());

  Restart();
  Step(2);
  // Two local purchases now beat the one in the cloud, so 600 is ignored. The 500 also shows that
  // the record applied earlier outlived the restart.
  Record().SetPurchaseCount(2);
  StoreInCloud(*CloudRecord(1, 600));
  StartSocial();
  EXPECT_EQ(Record().Gold(), 500) << "the local copy has more purchases";
  EXPECT_TRUE(Social().IsCloudReady());
}

TEST_F(CloudSaveTest, ACopyThatWinsWhileSavingIsAppliedAndNotOverwritten) {
  SignInWithAnEmptyCloud();
  // Stored after the first read has settled, so only the check made during the save can notice it.
  StoreInCloud(*CloudRecord(5, 999));  // another device bought meanwhile
  Record().Persist(true);
  Step(4);
  EXPECT_TRUE(Cloud().Commits().empty()) << "nothing is committed over the newer copy";
  EXPECT_EQ(Record().Gold(), 999) << "it replaces the local record as at load";
  EXPECT_EQ(Record().PurchaseCount(), 5);
  // The save gave way to the applied copy, so no pending overwrite may be left behind.
  EXPECT_FALSE(CloudDataManager::Instance()->NeedCover());

  // The applied record goes up with the next save.
  Advance(121);
  Record().Persist(false);
  Step(4);
  ASSERT_EQ(Cloud().Commits().size(), 1u);
  EXPECT_EQ(GameDataJson::FromCloudBytes(Cloud().Commits()[0].Data)->Gold, 999);
}

TEST_F(CloudSaveTest, AConflictDecidedForTheCloudDuringASaveTurnsIntoALoad) {
  SignInWithAnEmptyCloud();
  // This copy has no more purchases than the local one; the conflicting copy added next has 4 and
  // wins. The save must then end without a commit and load that copy.
  StoreInCloud(*CloudRecord(0, 10));
  Cloud().ScriptConflict(CloudDataManager::SavedGameName, Bytes(*CloudRecord(4, 444)));
  Record().Persist(true);
  Step(5);
  EXPECT_TRUE(Cloud().Commits().empty());
  EXPECT_EQ(Record().Gold(), 444);
}

TEST_F(CloudSaveTest, AFailedOpenWhileSavingLetsTheNextSaveRun) {
  SignInWithAnEmptyCloud();
  // Fails a single open, so the second save below meets a working platform.
  Cloud().ScriptOpen(Platform::RequestStatus::TimeoutError);
  Record().Persist(true);
  Step(3);
  EXPECT_TRUE(Reported("TimeoutError"));
  // A flag left set after the failure would block every later save.
  EXPECT_FALSE(CloudDataManager::Instance()->IsSaveInFlight());
  Record().Persist(true);
  Step(3);
  EXPECT_EQ(Cloud().Commits().size(), 1u);
}

TEST_F(CloudSaveTest, AFailedFirstReadIsTriedAgainWithBackOffAndOnResume) {
  const auto& settings = ServiceSettings::Get();
  // The two scripts fail different stages: the first attempt fails while opening, the second opens
  // but fails while reading, and the third succeeds.
  Cloud().ScriptOpen(Platform::RequestStatus::InternalError);
  Cloud().ScriptRead(Platform::RequestStatus::InternalError);
  StartSocial();
  EXPECT_EQ(Social().FirstReadAttempts(), 1);
  EXPECT_FALSE(Social().IsCloudReady());

  WaitSeconds(static_cast<int>(settings.CloudReadRetrySeconds) + 1);
  EXPECT_EQ(Social().FirstReadAttempts(), 2) << "the first pause";
  EXPECT_FALSE(Social().IsCloudReady()) << "the read failed this time";
  // With a first pause of r seconds the second is 2r. Waiting r + 1 is still too short, and the
  // next r seconds bring the total to 2r + 1, which triggers the third attempt.
  WaitSeconds(static_cast<int>(settings.CloudReadRetrySeconds) + 1);
  EXPECT_EQ(Social().FirstReadAttempts(), 2) << "the pause has doubled";
  WaitSeconds(static_cast<int>(settings.CloudReadRetrySeconds));
  EXPECT_EQ(Social().FirstReadAttempts(), 3);
  Step(3);
  EXPECT_TRUE(Social().IsCloudReady());

  // Settled: neither time nor a resume reads again.
  Engine::Application::SetPaused(true);
  Engine::Application::SetPaused(false);
  WaitSeconds(60);
  EXPECT_EQ(Social().FirstReadAttempts(), 3);
}

TEST_F(CloudSaveTest, AResumeTriesAnUnsettledFirstReadAtOnce) {
  Cloud().ScriptOpen(Platform::RequestStatus::InternalError);
  StartSocial();
  ASSERT_FALSE(Social().IsCloudReady());
  Engine::Application::SetPaused(true);
  // The attempt count rises within this call, before any frame runs, so a resume does not wait for
  // the retry pause.
  Engine::Application::SetPaused(false);
  EXPECT_EQ(Social().FirstReadAttempts(), 2);
  Step(3);
  EXPECT_TRUE(Social().IsCloudReady());
}

TEST_F(CloudSaveTest, ADownloadedRecordThatFailsItsChecksIsNotApplied) {
  // Replaces one member of a valid document and encrypts it again. The bytes therefore decrypt and
  // parse, and the failure comes from the member's type alone.
  auto withMember = [](const char* key, nlohmann::json value) {
    auto doc = nlohmann::ordered_json::parse(GameDataJson::ToJson(*CloudRecord(9, 900)));
    doc[key] = std::move(value);
    return *EncryptUtils::EncryptToBytes(doc.dump());
  };
  // Changes the typed record before the normal serialisation, so the file is well formed and just
  // the value breaks a rule.
  auto withRecord = [](const std::function<void(GameData&)>& change) {
    auto data = CloudRecord(9, 900);
    change(*data);
    return Bytes(*data);
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reported;
  };
  // The altered records carry 9 purchases and would beat the local copy if they passed, so
  // unchanged gold shows that the checks stopped them. Each row also names a part of the expected
  // report, which ties the rejection to its own cause.
  const std::vector<Case> cases = {
      {"not cipher bytes", {1, 2, 3, 4, 5}, "does not decrypt"},
      {"a member of the wrong type", withMember("G", "lots"), "\"G\""},
      {"a negative count", withRecord([](GameData& d) { d.Diamond = -5; }), "Diamond is negative"},
      {"a slot beyond the sixth", withRecord([](GameData& d) { d.PosEquippedMap.Set(7, 0); }), "slot"},
      {"a negative item count", withRecord([](GameData& d) { d.ItemCountMap.Set(1, -1); }), "item count"},
  };
  for (const auto& c : cases) {
    Restart();
    Step(2);
    // Clears what the previous case left on the platform before the next bytes are stored.
    Cloud().Reset();
    Cloud().SetStoredData(CloudDataManager::SavedGameName, c.bytes);
    StartSocial();
    EXPECT_EQ(Record().Gold(), 10) << c.name;
    EXPECT_TRUE(Reported(c.reported)) << c.name;
    // A rejected copy must not hold uploads back for good, so the first read still counts as
    // settled.
    EXPECT_TRUE(Social().IsCloudReady()) << c.name << ": read as no copy";
  }
}

}  // namespace
