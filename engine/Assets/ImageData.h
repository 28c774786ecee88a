#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Assets/AssetLoader.h"

namespace Engine {

// A decoded picture on the CPU side: RGBA, 8 bits a channel, rows from the top. The view layer
// makes its renderer texture from it. As an asset kind its address is a PNG file's path.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  std::array<std::uint8_t, 4> PixelAt(int x, int y) const;

  // Decodes PNG (or another format the decoder knows) bytes; throws with the decoder's reason.
  static std::shared_ptr<const ImageData> Decode(const std::string& bytes);
  // Reads and decodes the file at a content path; throws when it is missing or undecodable.
  static std::shared_ptr<const ImageData> FromFile(const std::string& path);
  static AssetLoader<ImageData> DefaultLoader();
};

}  // namespace Engine
