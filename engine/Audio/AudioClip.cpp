/*
 * Holds sound as float samples, either given directly or converted late from WAV bytes. DecodeWav
 * walks the chunks, checks the form and keeps only the raw sample data; samples() converts it on
 * the first call and then frees it. The decoded_ flag tells which state the clip is in, and the
 * decoding_ mutex lets one thread do the conversion while others wait.
 */
#include "Audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "Assets/Resources.h"

namespace Engine {

namespace {

// Little-endian: bytes 44 AC 00 00 give 44100. The unsigned char casts stop bytes of 0x80 and up
// from sign-extending. The caller makes sure four bytes exist at the offset.
std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// One sample of `bytes` bytes at `at`, as a float in [-1, 1].
float Sample(const std::string& b, std::size_t at, int bytes, bool isFloat) {
  if (isFloat) {
    std::uint32_t bits = U32(b, at);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  switch (bytes) {
    case 1:
      // 8-bit WAV samples are unsigned around 128: 0 gives -1, 128 gives 0.
      return (static_cast<float>(static_cast<unsigned char>(b[at])) - 128.0f) / 128.0f;
    case 2:
      return static_cast<float>(static_cast<std::int16_t>(U16(b, at))) / 32768.0f;
    case 3: {
      const std::uint32_t v = static_cast<std::uint32_t>(U16(b, at)) |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16;
      // Moves the 24-bit sign into the top bit and shifts back to extend it: FF FF FF becomes -1,
      // not 16777215.
      const std::int32_t s = static_cast<std::int32_t>(v << 8) >> 8;
      return static_cast<float>(s) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(U32(b, at))) / 2147483648.0f;
  }
}

}  // namespace

// The sample data of a WAV file, as read: where it starts, how many samples, their form.
struct AudioClip::Encoded {
  std::string bytes;
  std::size_t dataAt = 0;
  // Counts samples over all channels, not frames.
  std::size_t count = 0;
  int sampleBytes = 0;
  bool isFloat = false;
};

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frameCount_(0), samples_(std::move(samples)) {
  if (sampleRate_ <= 0 || channels_ < 1 || channels_ > 2) throw std::invalid_argument("a clip needs a rate and 1 or 2 channels");
  // Drops a trailing partial frame: 5 samples in stereo become 4, which is 2 frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frameCount_ = samples_.size() / static_cast<std::size_t>(channels_);
  decoded_.store(true, std::memory_order_release);
}

// Leaves decoded_ false so that samples() converts later. Rate and channels aren't checked here;
// DecodeWav has done so.
AudioClip::AudioClip(std::string name, std::unique_ptr<Encoded> encoded, int sampleRate, int channels, std::size_t frames)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frameCount_(frames), encoded_(std::move(encoded)) {}

AudioClip::~AudioClip() = default;

const std::vector<float>& AudioClip::samples() const {
  // The acquire pairs with the release store below, so a thread that sees true also sees the
  // filled samples_, without taking the lock.
  if (decoded_.load(std::memory_order_acquire)) return samples_;
  std::lock_guard<std::mutex> lock(decoding_);
  // Checked again under the lock, since another thread may have converted while this one waited.
  if (!decoded_.load(std::memory_order_relaxed)) {
    const Encoded& e = *encoded_;
    // Whole frames only, as a clip made from samples keeps.
    std::vector<float> samples(frameCount_ * static_cast<std::size_t>(channels_));
    const auto step = static_cast<std::size_t>(e.sampleBytes);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = Sample(e.bytes, e.dataAt + i * step, e.sampleBytes, e.isFloat);
    // Filled in a local first, so a failed allocation leaves encoded_ in place for another try.
    samples_ = std::move(samples);
    encoded_.reset();
    decoded_.store(true, std::memory_order_release);
  }
  return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::string name, const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    throw std::runtime_error("not a WAV file");
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::size_t dataAt = 0, dataSize = 0;
  // Chunks may come in either order, as the form is judged after the loop. Unknown ones are
  // skipped, and of repeated ones the last counts.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction can't wrap.
    if (size > b.size() - body) throw std::runtime_error("a WAV chunk runs past the end");
    if (id == "fmt " && size >= 16) {
      format = U16(b, body);
      channels = U16(b, body + 2);
      // A rate above the int range turns negative and is refused by the rate check below.
      rate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(b, body + 24);  // the extensible form names its format inside
    } else if (id == "data") {
      dataAt = body;
      dataSize = size;
    }
    // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  const bool isFloat = format == 3 && bits == 32;
  // Format 1 is PCM and 3 is float. Passing this check also means bits / 8 is never zero as a
  // divisor.
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
    throw std::runtime_error("only PCM and 32-bit float WAV files are read");
  }
  if (channels < 1 || channels > 2 || rate <= 0) throw std::runtime_error("a WAV file of 1 or 2 channels and a rate is needed");
  if (dataAt == 0) throw std::runtime_error("the WAV file has no data");
  auto encoded = std::make_unique<Encoded>();
  encoded->sampleBytes = bits / 8;
  encoded->isFloat = isFloat;
  // Rounds down to whole samples: 7 bytes of 16-bit data give 3 samples, and 6 bytes are kept.
  encoded->count = dataSize / static_cast<std::size_t>(encoded->sampleBytes);
  // Only the sample data is kept for later.
  encoded->bytes = b.substr(dataAt, encoded->count * static_cast<std::size_t>(encoded->sampleBytes));
  encoded->dataAt = 0;
  const std::size_t frames = encoded->count / static_cast<std::size_t>(channels);
  // The constructor is private, so make_shared can't call it.
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(encoded), rate, channels, frames));
}

AssetLoader<AudioClip> AudioClip::DefaultLoader() {
  return {[](const std::string& address) {
    auto bytes = Resources::LoadFile(address);
    if (!bytes) throw std::runtime_error("no such file");
    return DecodeWav(address, *bytes);
  }};
}

}  // namespace Engine
