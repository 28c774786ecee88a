/*
 * Checks WAV decoding and the playback rules of AudioSource without sound hardware. A
 * NullAudioDevice is installed for each case; the source starts voices on it, stepped frames move
 * time on, and the device's list of started voices shows what was asked of it. Time goes in steps
 * of 0.1 s and the checks fall a little before or after a clip's end, not on it, so rounding in
 * the summed steps does not decide a result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ContentFolderFixture.h"
#include "Assets/AssetStore.h"
#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Audio/NullAudioDevice.h"
#include "Core/GameObject.h"
#include "Core/Object.h"

using Engine::AudioClip;
using Engine::AudioSource;

namespace {

// A clip of `seconds` of silence at 100 frames a second.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
  // One channel, so a sample is a frame: 2.5 s makes 250 samples, and 250 / 100 gives the length
  // back.
  return std::make_shared<const AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.0f), 100, 1);
}

// A WAV file's bytes: a "fmt " chunk, an odd-sized chunk the reader must skip, then the data.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
  // WAV numbers are little-endian: 16 becomes the bytes 10 00 in hex. The 32-bit form below puts
  // the low half first for the same reason.
  auto u16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  auto u32 = [&](long v) { return u16(static_cast<int>(v & 0xFFFF)) + u16(static_cast<int>((v >> 16) & 0xFFFF)); };
  // Bytes in one frame across the channels: 2 for 16-bit mono or 8-bit stereo, 3 for 24-bit mono.
  const int block = channels * bits / 8;
  std::string fmt = "fmt " + u32(16) + u16(format) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
  // The chunk says 3 bytes but takes up 4, as RIFF pads odd chunks and leaves the padding out of
  // the size. A reader that skips just 3 looks for "data" one byte too early.
  std::string junk = "LIST" + u32(3) + "abc" + std::string(1, '\0');
  std::string body = "WAVE" + fmt + junk + "data" + u32(static_cast<long>(data.size())) + data;
  // The RIFF size leaves out its own tag and size field, 8 bytes.
  return "RIFF" + u32(static_cast<long>(body.size())) + body;
}

class AudioSourceTest : public EngineTests::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    // The device is handed over to Install, and device_ only looks at it. The cast holds because
    // the object returned is the one just passed in.
    device_ = static_cast<Engine::NullAudioDevice*>(&Engine::AudioDevice::Install(std::make_unique<Engine::NullAudioDevice>()));
    source_ = Engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    // The base goes first, so the null device is still installed while it tears down.
    ContentFolderTest::TearDown();
    Engine::AudioDevice::Install(nullptr);
  }

  Engine::NullAudioDevice* device_ = nullptr;
  AudioSource* source_ = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, WavFilesDecodeToSamplesAndALength) {
  struct Case {
    const char* name;
    int format, channels, rate, bits;
    // Given an explicit length in the table, since the data holds zero bytes that would end a C
    // string early.
    std::string data;
    float firstSample, length;
  };
  // The first samples, worked out: 0x4000 / 32768 = 0.5; 8-bit data is unsigned around 128, so
  // (192 - 128) / 128 = 0.5; 24-bit 0xC00000 is negative, -4194304 / 8388608 = -0.5. Length is
  // frames over rate: the stereo case has 4 bytes, so 2 frames at 2 a second last 1 s.
  const Case cases[] = {
      {"16-bit mono", 1, 1, 4, 16, std::string("\x00\x40\x00\xC0\x00\x00\x00\x00", 8), 0.5f, 1.0f},
      {"8-bit stereo", 1, 2, 2, 8, std::string("\xC0\x80\x80\x80", 4), 0.5f, 1.0f},
      {"24-bit mono", 1, 1, 2, 24, std::string("\x00\x00\xC0\x00\x00\x00", 6), -0.5f, 1.0f},
      {"float mono", 3, 1, 8, 32, std::string("\x00\x00\x80\x3E", 4), 0.25f, 0.125f},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::DecodeWav(c.name, Wav(c.format, c.channels, c.rate, c.bits, c.data));
    // Everything but the samples is known before they are decoded.
    EXPECT_FALSE(clip->isDecoded()) << c.name;
    EXPECT_FLOAT_EQ(clip->length(), c.length) << c.name;
    EXPECT_EQ(clip->channels(), c.channels) << c.name;
    // Asking for the samples is what decodes them, so the check before has to come first.
    EXPECT_FLOAT_EQ(clip->samples().at(0), c.firstSample) << c.name;
    EXPECT_TRUE(clip->isDecoded()) << c.name;
    EXPECT_EQ(clip->samples().size(), clip->frameCount() * static_cast<std::size_t>(c.channels)) << c.name;
  }
  EXPECT_THROW(AudioClip::DecodeWav("text", "RIFF....WAVEnothing"), std::runtime_error);
  EXPECT_THROW(AudioClip::DecodeWav("adpcm", Wav(2, 1, 8000, 4, "ab")), std::runtime_error);
  // The whole file is 60 bytes: 12 of RIFF header, 24 of format, 12 of the odd chunk, then 8 of
  // data header and 4 of data. Cut at 50, it ends 2 bytes into the data header.
  EXPECT_THROW(AudioClip::DecodeWav("cut", Wav(1, 1, 8000, 16, "abcd").substr(0, 50)), std::runtime_error);
  EXPECT_FLOAT_EQ(Clip("made", 2.5f)->length(), 2.5f);
}

TEST_F(AudioSourceTest, ClipsLoadAsAssetsByPath) {
  Write("sounds/click.wav", Wav(1, 1, 4, 16, std::string(8, '\0')));
  auto clip = Engine::AssetStore::Load<AudioClip>("sounds/click.wav");
  Frames(1);
  ASSERT_NE(clip.Asset(), nullptr);
  EXPECT_FLOAT_EQ(clip.Asset()->length(), 1.0f);
  EXPECT_EQ(clip.Asset()->name(), "sounds/click.wav");
  // The null device plays it out by its length alone: a headless run decodes no sound.
  source_->SetClip(clip.Asset());
  source_->Play();
  // 0.9 s into a clip of 1 s; the two frames after it pass the end at 1.1 s.
  Frames(9, 0.1f);
  EXPECT_TRUE(source_->isPlaying());
  Frames(2, 0.1f);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(clip.Asset()->isDecoded());
}

TEST_F(AudioSourceTest, AnUnloopedClipPlaysOutAndALoopedOneGoesOn) {
  for (bool loop : {false, true}) {
    source_->SetClip(Clip(loop ? "music" : "jingle", 1.0f));
    source_->SetLoop(loop);
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->clipLength(), 1.0f);
    Frames(9, 0.1f);
    EXPECT_TRUE(source_->isPlaying()) << "loop " << loop;
    Frames(2, 0.1f);
    EXPECT_EQ(source_->isPlaying(), loop) << "loop " << loop;
    // The looped clip would go on for good; stopping also leaves the source idle for the next
    // turn.
    source_->Stop();
  }
  ASSERT_EQ(device_->played().size(), 2u);
  EXPECT_TRUE(device_->played()[1].loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
  source_->SetClip(Clip("music", 10.0f));
  source_->SetLoop(true);
  source_->Play();
  auto hit = Clip("hit", 0.5f);
  source_->PlayOneShot(hit);
  Frames(3, 0.1f);
  // Starts 0.3 s after the first hit. At 0.6 s the first, 0.5 s long, is over and this one has 0.2
  // s left.
  source_->PlayOneShot(hit, 0.5f);
  EXPECT_EQ(source_->oneShotCount(), 2u);
  EXPECT_EQ(device_->ActiveCount(), 3u);
  Frames(3, 0.1f);  // the first has played out
  EXPECT_EQ(source_->oneShotCount(), 1u);
  Frames(3, 0.1f);
  EXPECT_EQ(source_->oneShotCount(), 0u);
  EXPECT_TRUE(source_->isPlaying()) << "one-shots do not touch the main voice";
  source_->PlayOneShot(nullptr);
  // The list records voices started, not those still sounding: the music and two hits. A null clip
  // adds nothing.
  EXPECT_EQ(device_->played().size(), 3u);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceThatResumeAndPlayGoOnFrom) {
  source_->SetClip(Clip("music", 4.0f));
  source_->Play();
  // Going on after a pause must use the same voice, so this count stays at 1 until the clip is
  // played afresh.
  auto voice = [&] { return device_->played().size(); };
  Frames(5, 0.1f);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  // A full second passes while paused and must not count towards the clip's 4 s.
  Frames(10, 0.1f);
  source_->Resume();
  EXPECT_TRUE(source_->isPlaying());
  Frames(5, 0.1f);
  source_->Pause();
  source_->Play();  // a paused source goes on where it stopped
  EXPECT_EQ(voice(), 1u);
  Frames(20, 0.1f);
  EXPECT_TRUE(source_->isPlaying()) << "1 s played before the pauses, 2 s after: 1 s is left";
  Frames(11, 0.1f);
  EXPECT_FALSE(source_->isPlaying());

  source_->Play();  // played out: from the start again
  EXPECT_EQ(voice(), 2u);
  source_->Resume();  // not paused: nothing
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsEveryVoiceAndPausedOneShotsWait) {
  source_->SetClip(Clip("music", 5.0f));
  source_->Play();
  source_->PlayOneShot(Clip("hit", 1.0f));
  source_->Pause();
  // Two seconds for a one-shot of one: it would be long over if the pause held only the main clip.
  Frames(20, 0.1f);
  EXPECT_EQ(source_->oneShotCount(), 1u) << "a paused one-shot does not play out";
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(source_->isPaused());
  EXPECT_EQ(device_->ActiveCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeReachesEveryVoiceAndIsClamped) {
  source_->SetClip(Clip("music", 5.0f));
  source_->SetVolume(0.8f);
  source_->Play();
  source_->PlayOneShot(Clip("hit", 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(device_->played()[0].volume, 0.8f);
  // A one-shot's volume is its own times the source's: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(device_->played()[1].volume, 0.4f);
  source_->SetVolume(2.0f);
  EXPECT_FLOAT_EQ(source_->volume(), 1.0f);
  // A change reaches voices already playing, and the source's volume is clamped before it is
  // multiplied: the hit gets 1.0 * 0.5 = 0.5, where an unclamped 2.0 would have given 1.0.
  EXPECT_FLOAT_EQ(device_->Volume(1), 1.0f);
  EXPECT_FLOAT_EQ(device_->Volume(2), 0.5f);
  source_->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source_->volume(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingStopsAndAClonePlaysNothingOfItsTemplate) {
  source_->SetClip(Clip("music", 5.0f));
  source_->SetLoop(true);
  source_->SetVolume(0.3f);
  source_->Play();
  // The clone takes over the clip, loop and volume, but not the voice that is playing.
  auto* copy = Engine::Object::Instantiate(source_);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip(), source_->clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
  EXPECT_FALSE(copy->isPlaying());
  copy->Stop();
  EXPECT_TRUE(source_->isPlaying()) << "the clone's voices are its own";

  // Deactivating the object ends the voice on the device as well, instead of leaving it running.
  source_->gameObject()->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(device_->ActiveCount(), 0u);
}
