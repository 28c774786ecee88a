#include "Sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"

namespace SdlTests {
namespace {

// The mixer on SDL's dummy driver: it mixes in real time without a sound card. The clips are
// long enough that nothing plays out while a case runs.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    device_ = Engine::SdlAudioDevice::Open(error);
    if (!device_) GTEST_SKIP() << "no audio device, not even SDL's dummy one: " << error;
  }
  void TearDown() override { device_.reset(); }

  // Mono at 22050 Hz, so the mixer converts it.
  static std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float seconds = 30.0f) {
    return std::make_shared<Engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(22050 * seconds), 0.1f),
                                               22050, 1);
  }

  // The mixer channel sounding at `volume` (0 to 1): the cases give their voices distinct
  // volumes, so that they can tell the mixer's channels apart. -1 when none.
  static int ChannelAt(float volume) {
    const int mixerVolume = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    for (int c = 0; c < Engine::SdlAudioDevice::ChannelCount; ++c) {
      if (Mix_Playing(c) != 0 && Mix_Volume(c, -1) == mixerVolume) return c;
    }
    return -1;
  }

  std::unique_ptr<Engine::SdlAudioDevice> device_;
};

TEST_F(SdlAudioDeviceTest, VoicesOfOneClipOverlapAndStopOneByOne) {
  auto clip = Clip("hum");
  const auto a = device_->Play(clip, 1.0f, false);
  const auto b = device_->Play(clip, 0.5f, true);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(device_->IsActive(a));
  EXPECT_TRUE(device_->IsActive(b));

  device_->SetPaused(b, true);
  EXPECT_TRUE(device_->IsActive(b)) << "a paused voice is still active";
  ASSERT_GE(ChannelAt(0.5f), 0);
  EXPECT_EQ(Mix_Paused(-1), 1) << "one channel paused";
  EXPECT_NE(Mix_Paused(ChannelAt(0.5f)), 0) << "b's own";
  device_->SetPaused(b, false);
  EXPECT_EQ(Mix_Paused(-1), 0);

  device_->Stop(a);
  EXPECT_FALSE(device_->IsActive(a));
  EXPECT_TRUE(device_->IsActive(b));
}

// A stopped voice's channel goes to the next voice; calls with the old id must not reach it.
TEST_F(SdlAudioDeviceTest, AnEndedVoiceDoesNotReachTheVoiceOnItsChannel) {
  auto clip = Clip("hum");
  const auto old = device_->Play(clip, 1.0f, false);
  device_->Stop(old);
  const auto next = device_->Play(clip, 1.0f, false);
  ASSERT_NE(next, 0u);
  device_->Stop(old);
  device_->SetPaused(old, true);
  EXPECT_FALSE(device_->IsActive(old));
  EXPECT_TRUE(device_->IsActive(next));
  EXPECT_EQ(Mix_Paused(-1), 0) << "the old id paused the new voice's channel";
  EXPECT_FALSE(device_->IsActive(0));
}

TEST_F(SdlAudioDeviceTest, NothingPlaysForNoClipAnEmptyOneOrBeyondTheChannels) {
  EXPECT_EQ(device_->Play(nullptr, 1.0f, false), 0u);
  EXPECT_EQ(device_->Play(Clip("empty", 0.0f), 1.0f, false), 0u);
  auto clip = Clip("hum");
  for (int i = 0; i < Engine::SdlAudioDevice::ChannelCount; ++i) ASSERT_NE(device_->Play(clip, 1.0f, true), 0u);
  EXPECT_EQ(device_->Play(clip, 1.0f, true), 0u);
}

}  // namespace
}  // namespace SdlTests
