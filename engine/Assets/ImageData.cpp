/*
 * Decodes image bytes through stb_image into RGBA pixels owned by the object. FromFile reads the
 * content file and passes its bytes to Decode, and the loader is simply FromFile.
 */
#include "Assets/ImageData.h"

#include <stb_image.h>

#include <limits>
#include <stdexcept>

#include "Assets/Resources.h"

namespace Engine {

std::array<std::uint8_t, 4> ImageData::PixelAt(int x, int y) const {
  // Outside the picture the answer is transparent black, so callers may probe past the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Four bytes a pixel, row by row: (3, 2) in an image 10 wide starts at byte (2 * 10 + 3) * 4 =
  // 92.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

std::shared_ptr<const ImageData> ImageData::Decode(const std::string& bytes) {
  // stb_image takes the length as an int, so larger input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::runtime_error("not an image");
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    throw std::runtime_error(std::string("cannot decode the image: ") + (reason ? reason : "unknown format"));
  }
  auto image = std::make_shared<ImageData>();
  image->width = w;
  image->height = h;
  image->pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

std::shared_ptr<const ImageData> ImageData::FromFile(const std::string& path) {
  auto bytes = Resources::LoadFile(path);
  if (!bytes) throw std::runtime_error("no such file: " + path);
  return Decode(*bytes);
}

AssetLoader<ImageData> ImageData::DefaultLoader() { return {&ImageData::FromFile}; }

}  // namespace Engine
