/*
 * Checks the profile manager as the layer between the player's record and the volume output,
 * toggle listeners, ad network and haptics. Cases change the record or call a profile setter, then
 * look at the other side: the volumes applied, the hide calls counted, the values announced. The
 * profile must be placed before Profile() is used, and whatever has to catch its loading is set up
 * before that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AppLovinMax/MaxSdk.h"
#include "Framework/Common/BaseConstants.h"
#include "LifecycleFixture.h"

namespace {

class ProfileManagerTest : public LifecycleFixture {
 protected:
  // Dereferences the instance without a check, so a case has to place the profile first.
  Framework::ProfileManager& Profile() { return *Framework::ProfileManager::Instance(); }
};

TEST_F(ProfileManagerTest, TheRecordIsLoadedFromTheStoreWhenTheProfileComesUp) {
  PlaceProfile();
  EXPECT_TRUE(Profile().IsProfileLoaded());
  Record().SetGold(33);
  Record().UnlockedFeatureTutorialMap().Set(2, 4);
  Record().SetMusicVolume(0.25f);

  // After the restart these values, the map entry included, have to come from the preference
  // store.
  Restart(false);
  EXPECT_EQ(Record().Gold(), 33);
  EXPECT_EQ(Record().UnlockedFeatureTutorialMap().Get(2), 4);
  EXPECT_FLOAT_EQ(Profile().MusicVolume(), 0.25f);
  ASSERT_NE(Profile().GetAppSettings(), nullptr);
  EXPECT_FALSE(Profile().GetAppSettings()->andDevKey.empty());
}

TEST_F(ProfileManagerTest, VolumesGoToTheOutputAndToTheRecord) {
  std::vector<std::pair<float, float>> applied;
  // Installed before the profile is placed, because loading already applies the volumes once.
  Framework::ProfileManager::SetVolumeOutput([&](float music, float sound) { applied.emplace_back(music, sound); });
  PlaceProfile();
  ASSERT_EQ(applied.size(), 1u) << "applied when the profile is loaded";
  EXPECT_FLOAT_EQ(applied[0].first, 1.0f);
  Profile().SetMusicVolume(0.5f);
  Profile().SetSoundVolume(0.2f);
  // One call from loading and one from each setter. A call carries both volumes, so the last one
  // still holds the music value 0.5 although only the sound changed.
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_FLOAT_EQ(applied.back().first, 0.5f);
  EXPECT_FLOAT_EQ(applied.back().second, 0.2f);
  EXPECT_FLOAT_EQ(Record().SoundVolume(), 0.2f);
  // The output is static and its lambda refers to the local vector, so it must be removed before
  // the vector goes away.
  Framework::ProfileManager::SetVolumeOutput(nullptr);
}

TEST_F(ProfileManagerTest, TogglesInvertTheSwitchAndAnnounceTheNewValue) {
  PlaceProfile();
  std::vector<bool> music, sound;
  auto m = Framework::ProfileManager::AddMusicToggled([&](bool on) { music.push_back(on); });
  auto s = Framework::ProfileManager::AddSoundToggled([&](bool on) { sound.push_back(on); });
  Profile().ToggleMusic();
  Profile().ToggleMusic();
  Profile().ToggleSound();
  // The listener has heard false and true by now. The toggle that follows turns the music off
  // again unheard, which is why the record ends at false but the list does not.
  Framework::ProfileManager::RemoveMusicToggled(m);
  Profile().ToggleMusic();
  Framework::ProfileManager::RemoveSoundToggled(s);
  EXPECT_EQ(music, (std::vector<bool>{false, true}));
  EXPECT_EQ(sound, (std::vector<bool>{false}));
  EXPECT_FALSE(Record().IsMusic());
}

TEST_F(ProfileManagerTest, ARecentPurchaseIsOneLessThanThreeDaysAgo) {
  PlaceProfile();
  EXPECT_FALSE(Profile().HasRecentPurchase()) << "never purchased";
  // Read once, so that the purchase times below are all measured from the same instant.
  const auto now = Clock().UtcNow();
  Record().SetPrevPurchaseTime(now - BaseConstants::RecentPurchaseSpan());
  EXPECT_FALSE(Profile().HasRecentPurchase()) << "exactly 3 days";
  // One second inside the span is enough, as the bound itself is excluded.
  Record().SetPrevPurchaseTime(now - BaseConstants::RecentPurchaseSpan() + Engine::TimeSpan::FromSeconds(1));
  EXPECT_TRUE(Profile().HasRecentPurchase());
  Record().SetPrevPurchaseTime(now);
  EXPECT_TRUE(Profile().HasRecentPurchase());
}

TEST_F(ProfileManagerTest, AdFreeSwitchesStoreTheFlagAndHideBanners) {
  PlaceManagers(false);
  AdManager& ads = *AdManager::Instance();
  const auto& network = Sdk::MaxSdk::Get();
  EXPECT_FALSE(Profile().IsAdFree());

  Profile().SetAdFreeForever(false);
  EXPECT_EQ(network.CountCalls("HideBanner"), 0) << "false hides nothing";
  Profile().SetMediaSourceAdFree(false);
  EXPECT_EQ(network.CountCalls("HideBanner"), 1) << "the media source hides whatever the value";
  EXPECT_EQ(network.CountCalls("HideMRec"), 1);
  EXPECT_FALSE(Profile().IsAdFree());

  Profile().SetAdFreeForever(true);
  EXPECT_EQ(network.CountCalls("HideBanner"), 2);
  EXPECT_EQ(network.CountCalls("HideMRec"), 2);
  EXPECT_TRUE(Record().IsUserAdFreeForever());
  EXPECT_TRUE(Profile().IsAdFree());

  // The lifetime flag is cleared first, so that only the subscription can make the profile ad-free
  // here.
  Record().SetIsUserAdFreeForever(false);
  Record().SetIsUserAdFreeSubscription(true);
  EXPECT_TRUE(Profile().IsAdFree());

  // This switch governs banners alone: the next call leaves HideBanner at 2 but raises HideMRec
  // from 2 to 3.
  ads.Settings().bannerAdsEnabled = false;
  Profile().SetMediaSourceAdFree(true);
  EXPECT_EQ(network.CountCalls("HideBanner"), 2) << "banners switched off in the ad settings";
  EXPECT_EQ(network.CountCalls("HideMRec"), 3);
}

TEST_F(ProfileManagerTest, TheFirstOpenDateReadsAsUtc) {
  PlaceProfile();
  const Engine::DateTime utc(2023, 5, 6, 7, 8, 9, Engine::DateTimeKind::Utc);
  Record().SetFirstOpenDate(utc);
  EXPECT_EQ(Profile().FirstOpenDate(), utc);
  EXPECT_EQ(Profile().FirstOpenDate().Kind(), Engine::DateTimeKind::Utc);
}

TEST_F(ProfileManagerTest, HapticsAreSetUpWhileTheProfileIsEnabled) {
  // Set before the profile is placed, because enabling it reads the API level from this text:
  // "API-33" gives 33.
  HapticFeedbackGenerator::OperatingSystemDescription = "Android OS 13 / API-33 (TQ3A)";
  PlaceProfile();
  EXPECT_EQ(HapticFeedbackGenerator::InitializeCount(), 1);
  EXPECT_EQ(HapticFeedbackGenerator::ApiLevel(), 33);
  Profile().SetEnabled(false);
  EXPECT_EQ(HapticFeedbackGenerator::ReleaseCount(), 1);
  // Without the API marker, or with no digits after it, the level is -1.
  EXPECT_EQ(HapticFeedbackGenerator::ParseApiLevel("Linux 6.1"), -1);
  EXPECT_EQ(HapticFeedbackGenerator::ParseApiLevel("API-"), -1);
}

}  // namespace
