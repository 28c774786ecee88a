#include "Sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

// A clip read from a file is decoded when it first plays: that first voice must carry the
// file's samples, not silence or a half-made buffer.
TEST_F(SdlAudioDeviceTest, AClipFromAFilePlaysItsOwnSamplesOnFirstUse) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  if (format != AUDIO_F32SYS || channels != 2) GTEST_SKIP() << "the mixer converts on this machine";
  // 16-bit stereo at the mixer's rate: no conversion, so the chunk holds the samples as read.
  std::vector<std::int16_t> values;
  for (int i = 0; i < 2 * frequency; ++i) values.push_back(static_cast<std::int16_t>((i * 997) % 65536 - 32768));
  auto u16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  auto u32 = [&](unsigned v) { return u16(v & 0xFFFF) + u16(v >> 16); };
  std::string data;
  for (std::int16_t v : values) data += u16(static_cast<std::uint16_t>(v));
  const auto rate = static_cast<unsigned>(frequency);
  const std::string body = "WAVE" + ("fmt " + u32(16) + u16(1) + u16(2) + u32(rate) + u32(rate * 4) + u16(4) + u16(16)) +
                           "data" + u32(static_cast<unsigned>(data.size())) + data;
  auto clip = Engine::AudioClip::DecodeWav("file", "RIFF" + u32(static_cast<unsigned>(body.size())) + body);
  EXPECT_FALSE(clip->isDecoded()) << "nothing is decoded before the clip plays";
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);

  ASSERT_NE(device_->Play(clip, 0.75f, true), 0u);
  EXPECT_TRUE(clip->isDecoded());
  const int channel = ChannelAt(0.75f);
  ASSERT_GE(channel, 0);
  const Mix_Chunk* chunk = Mix_GetChunk(channel);
  ASSERT_NE(chunk, nullptr);
  ASSERT_EQ(chunk->alen, values.size() * sizeof(float));
  std::vector<float> played(values.size());
  std::memcpy(played.data(), chunk->abuf, chunk->alen);
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(played[i], static_cast<float>(values[i]) / 32768.0f) << "sample " << i;
  }
}

// SDL's ALSA driver on a machine without a sound card lists no output; opening one anyway
// makes the sound library print eight lines of errors on every run.
TEST(SdlAudioDeviceOpenTest, ADriverWithoutOutputsIsNotAskedToOpenOneAndSaysNothing) {
  SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no ALSA driver: " << SDL_GetError();
  const int listed = SDL_GetNumAudioDevices(0);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (listed != 0) GTEST_SKIP() << "this machine has sound outputs (" << listed << ")";

  std::string error;
  testing::internal::CaptureStderr();
  auto device = Engine::SdlAudioDevice::Open(error);
  const std::string printed = testing::internal::GetCapturedStderr();
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(device, nullptr);
  EXPECT_NE(error.find("no sound output"), std::string::npos) << error;
  EXPECT_EQ(printed, "") << "the sound library spoke";
  EXPECT_FALSE(Engine::SdlAudioDevice::HasOutput(0));
  EXPECT_TRUE(Engine::SdlAudioDevice::HasOutput(-1)) << "a driver that cannot list its outputs is tried";
}

}  // namespace
}  // namespace SdlTests
