#pragma once
// Writes mono samples as a 16-bit PCM WAV file, the format the engine's AudioClip reads.
#include <string>
#include <vector>

namespace Maker {

class WavFile {
 public:
  // Throws when the file cannot be written.
  static void Write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};

}  // namespace Maker
