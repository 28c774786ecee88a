/*
 * Checks the audio handler and the audio manager against a device that only records what is
 * played. PlaceAudio builds the profile, two sources and both managers; the tests then change
 * music, sounds or the profile's switches, step frames, and read the source's state and the
 * device's list of played clips. That list tells a resumed track from a restarted one, because
 * only a new start adds an entry. Delays and clip lengths pass only as frames are stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioDevice.h"
#include "Audio/AudioSource.h"
#include "Audio/NullAudioDevice.h"
#include "Core/GameObject.h"
#include "Framework/Common/ContentPaths.h"
#include "Framework/Managers/AudioManager.h"
#include "LifecycleFixture.h"
#include "Main/AudioHandler.h"
#include "Main/MainController.h"

namespace {

// A clip of `seconds` of silence at 100 frames a second.
std::shared_ptr<const Engine::AudioClip> MakeClip(const std::string& name, float seconds) {
  // One channel at 100 frames a second makes the length easy to follow: 0.5 seconds becomes 50
  // samples.
  return std::make_shared<const Engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.0f),
                                                   100, 1);
}

class AudioHandlerTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    // Install takes over the device and returns a reference to it. The cast back to the null
    // device is valid because that is the type just made, and it gives access to played().
    device_ = static_cast<Engine::NullAudioDevice*>(
        &Engine::AudioDevice::Install(std::make_unique<Engine::NullAudioDevice>()));
  }

  // The profile, then the audio object of the start scene: the two sources and both managers,
  // wired before they come up, as a scene would.
  void PlaceAudio() {
    Engine::GameObject* audioObject = Engine::GameObject::Create("Audio", PlaceProfile());
    // Kept inactive while the parts are added, so that the managers do not come up before their
    // sources are set. The activation below then brings them up fully wired.
    audioObject->SetActive(false);
    Engine::AudioSource* music = Engine::GameObject::Create("Music", audioObject)->AddComponent<Engine::AudioSource>();
    Engine::AudioSource* effects = Engine::GameObject::Create("Effects", audioObject)->AddComponent<Engine::AudioSource>();
    audio_ = audioObject->AddComponent<AudioManager>();
    audio_->bgmSource = music;
    audio_->audioSource = effects;
    handler_ = audioObject->AddComponent<AudioHandler>();
    audioObject->SetActive(true);
    // Set after the activation, so these short silent clips stand in the fields whatever was there
    // before, with names the tests can recognise.
    handler_->mainBgm = MakeClip("main", 10);
    handler_->battleBgm = MakeClip("battle", 10);
    handler_->buttonClick = MakeClip("click", 0.5f);
  }

  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    // The names stay in the order of playing, and a clip played twice appears twice.
    for (const auto& p : device_->played()) names.push_back(p.clip);
    return names;
  }

  Framework::ProfileManager& Profile() { return *Framework::ProfileManager::Instance(); }

  Engine::NullAudioDevice* device_ = nullptr;
  AudioManager* audio_ = nullptr;
  AudioHandler* handler_ = nullptr;
};

// The catalogue's names are the clips the game loads: every clip field loads from the build's
// content, from the path of one of those names, so the names the content checker proves are the
// ones the game asks for.
TEST_F(AudioHandlerTest, EveryClipLoadsFromTheBuildsContentUnderACatalogueName) {
  PlaceAudio();
  AudioHandler& h = *handler_;
  const std::vector<AudioHandler::Clip*> fields = {&h.mainBgm,      &h.battleBgm,     &h.buttonClick, &h.openBox,
                                                   &h.heroLevelUp,  &h.equipUpgrade,  &h.talentLottery,
                                                   &h.itemPurchase, &h.itemReceive,   &h.claw,
                                                   &h.win,          &h.lose,          &h.rvCountdown};
  // Cleared first, so each clip found afterwards must have come from LoadClips.
  for (AudioHandler::Clip* field : fields) *field = nullptr;
  h.LoadClips();
  Step(2);
  std::set<std::string> expected;
  for (const auto& name : AudioHandler::ClipNames()) expected.insert(ContentPaths::SoundPath(name));
  std::set<std::string> loaded;
  for (AudioHandler::Clip* field : fields) {
    ASSERT_NE(*field, nullptr);
    loaded.insert((*field)->name());
  }
  // Equal sets work both ways: a catalogue name that no field loads fails, and so does a field
  // loaded from outside the catalogue.
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(CountErrors(), 0);
}

TEST_F(AudioHandlerTest, TheSourcesTakeTheRecordsVolumesWhenTheyComeUpAndWhenTheyChange) {
  Framework::ProfileManager* profile = PlaceProfile()->GetComponent<Framework::ProfileManager>();
  profile->GetGameData().SetMusicVolume(0.3f);
  profile->GetGameData().SetSoundVolume(0.6f);
  // The volumes were set before the audio object exists, so the sources can only have them from
  // the record. PlaceAudio calls PlaceProfile again and still finds these values, so the profile
  // is reused.
  PlaceAudio();
  EXPECT_FLOAT_EQ(audio_->bgmSource->volume(), 0.3f);
  EXPECT_FLOAT_EQ(audio_->audioSource->volume(), 0.6f);

  Profile().SetMusicVolume(0.8f);
  Profile().SetSoundVolume(0.1f);
  EXPECT_FLOAT_EQ(audio_->bgmSource->volume(), 0.8f);
  EXPECT_FLOAT_EQ(audio_->audioSource->volume(), 0.1f);
  // The setter of the profile must update the record as well as the live source.
  EXPECT_FLOAT_EQ(Record().MusicVolume(), 0.8f);
}

TEST_F(AudioHandlerTest, TheMusicSwitchesByTypeAndARepeatedTypeDoesNotRestartIt) {
  PlaceAudio();
  handler_->SetMusic(BgmType::Main);
  Step(30);
  handler_->SetMusic(BgmType::Main);
  // One entry after two calls: the repeated type did not start the track again, though 30 frames
  // had passed.
  EXPECT_EQ(Played(), (std::vector<std::string>{"main"}));
  EXPECT_TRUE(audio_->bgmSource->isPlaying());
  EXPECT_TRUE(audio_->bgmSource->loop());

  // The type None pauses the source instead of clearing it, and going back to Main makes it play
  // again.
  handler_->SetMusic(BgmType::None);
  EXPECT_TRUE(audio_->bgmSource->isPaused());
  handler_->SetMusic(BgmType::Main);
  EXPECT_TRUE(audio_->bgmSource->isPlaying());

  handler_->SetMusic(BgmType::Battle);
  EXPECT_EQ(audio_->bgmSource->clip(), handler_->battleBgm);
  EXPECT_EQ(Played().back(), "battle");
  EXPECT_EQ(handler_->CurrentBgm, BgmType::Battle);
}

TEST_F(AudioHandlerTest, WithMusicOffNothingPlaysButTheChosenTypeIsKept) {
  PlaceAudio();
  Record().SetIsMusic(false);
  handler_->SetMusic(BgmType::Battle);
  EXPECT_TRUE(Played().empty());
  // The type is remembered even though nothing was played for it.
  EXPECT_EQ(handler_->CurrentBgm, BgmType::Battle);
}

TEST_F(AudioHandlerTest, TheMusicSwitchPausesAndResumesWhereTheTrackStopped) {
  PlaceAudio();
  handler_->SetMusic(BgmType::Main);
  Step(60);
  Profile().ToggleMusic();  // off
  EXPECT_TRUE(audio_->bgmSource->isPaused());
  Step(60);
  Profile().ToggleMusic();  // on again
  EXPECT_TRUE(audio_->bgmSource->isPlaying());
  EXPECT_EQ(Played().size(), 1u);  // the same voice goes on

  // A disabled handler no longer follows the switch.
  handler_->SetEnabled(false);
  // This turns music off again, yet the source goes on playing, because the disabled handler does
  // not react.
  Profile().ToggleMusic();
  EXPECT_TRUE(audio_->bgmSource->isPlaying());
}

TEST_F(AudioHandlerTest, CappedSoundsDropTheExtraCopiesAndTheCountFallsAfterTheClipsLength) {
  PlaceAudio();
  const auto& click = handler_->buttonClick;
  // The second argument caps the copies sounding at once, the third is a delay in seconds. The
  // first two calls bring the count to 2, and the third finds the cap reached and is dropped.
  for (int i = 0; i < 3; ++i) handler_->PlaySound(click, 2, 0);
  EXPECT_EQ(Played(), (std::vector<std::string>{"click", "click"}));
  EXPECT_EQ(audio_->GetPlayingCount(click), 2);
  Step(40);  // past the half second
  EXPECT_EQ(audio_->GetPlayingCount(click), 0);
  handler_->PlayClickSound();  // no cap
  handler_->PlayClickSound();
  handler_->PlayClickSound();
  EXPECT_EQ(audio_->GetPlayingCount(click), 3);
}

TEST_F(AudioHandlerTest, WithSoundOffEffectsAreNeitherPlayedNorCountedAndADelayedOneChecksAgain) {
  PlaceAudio();
  const auto& click = handler_->buttonClick;
  // The sound is still switched on when this is asked for, so only a second check after the delay
  // can keep it silent.
  handler_->PlaySound(click, -1, 0.5f);
  Step(10);
  Profile().ToggleSound();  // off before the delay has passed
  Step(40);
  EXPECT_TRUE(Played().empty());

  handler_->PlaySound(click);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(audio_->GetPlayingCount(click), 0);

  Profile().ToggleSound();
  handler_->PlaySound(click, -1, 0.5f);
  // Ten frames do not cover the half-second delay; the thirty that follow do, and the clip plays
  // once.
  Step(10);
  EXPECT_TRUE(Played().empty());
  Step(30);
  EXPECT_EQ(Played(), (std::vector<std::string>{"click"}));
}

TEST_F(AudioHandlerTest, TheMenuMusicStartsWhenTheMenuSceneHasLoaded) {
  PlaceAudio();
  // The controller sits on the profile's object, the parent of the audio object, and the handler
  // is still there to be read after the scene change.
  MainController* controller = PlaceProfile()->AddComponent<MainController>();
  ASSERT_TRUE(controller->LoadMenu());
  // The load needs frames to finish, and the music is set by the loaded scene's arrival, not by
  // the test.
  Step(3);
  EXPECT_EQ(handler_->CurrentBgm, BgmType::Main);
  EXPECT_EQ(audio_->bgmSource->clip(), handler_->mainBgm);
}

}  // namespace
