#pragma once
// A renderer texture made from an image, owned: it is freed when the last holder lets go (as
// an asset kind, when its last claim is released), on the renderer that made it, if that
// renderer is still the screen's; after the renderer changed the handle is stale and valid()
// is false. As an asset kind its address is a PNG file's path; it loads on the main thread,
// since it needs Screen::renderer(), and fails without one.
#include <memory>
#include <string>

#include "Assets/AssetLoader.h"
#include "Assets/ImageData.h"
#include "Render/Texture.h"

namespace Engine {

class TextureAsset {
 public:
  // The texture of `image` on the screen's renderer; throws when there is none or it refuses.
  explicit TextureAsset(const ImageData& image);
  ~TextureAsset();
  TextureAsset(const TextureAsset&) = delete;
  TextureAsset& operator=(const TextureAsset&) = delete;

  const Texture& texture() const { return texture_; }
  int width() const { return texture_.width; }
  int height() const { return texture_.height; }
  // True while the renderer that made it is the screen's.
  bool valid() const;

  static AssetLoader<TextureAsset> DefaultLoader();

 private:
  Texture texture_;
  std::uint64_t rendererSerial_ = 0;
};

}  // namespace Engine
