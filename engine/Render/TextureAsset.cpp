/*
 * Makes a texture on the screen's renderer, notes that renderer's serial and frees the texture
 * only while a renderer with that serial is set.
 */
#include "Render/TextureAsset.h"

#include <stdexcept>

#include "Render/Renderer.h"
#include "Render/Screen.h"

namespace Engine {

TextureAsset::TextureAsset(const ImageData& image) {
  Renderer* r = Screen::renderer();
  if (r == nullptr) throw std::runtime_error("no renderer to make a texture on");
  texture_ = r->CreateTexture(image.width, image.height, image.pixels);
  if (!texture_) throw std::runtime_error("the renderer refused a texture");
  rendererSerial_ = r->serial();
}

TextureAsset::~TextureAsset() {
  if (valid()) Screen::renderer()->DestroyTexture(texture_);
}

bool TextureAsset::valid() const {
  const Renderer* r = Screen::renderer();
  // Compares serials and not pointers, as a new renderer can be allocated at a destroyed one's
  // address.
  return texture_ && r != nullptr && r->serial() == rendererSerial_;
}

AssetLoader<TextureAsset> TextureAsset::DefaultLoader() {
  return {[](const std::string& address) -> std::shared_ptr<const TextureAsset> {
            return std::make_shared<const TextureAsset>(*ImageData::FromFile(address));
          },
          true};
}

}  // namespace Engine
