#pragma once
// Named sprites over one renderer texture, made from an atlas description (see AtlasData): each
// region becomes a sprite with the region's pixels and pivot. A sprite handed out keeps its
// atlas, and so its texture, alive while it is held, so a released atlas never leaves a sprite
// pointing at a freed texture. As an asset kind its address is the description's path; it
// loads on the main thread (it makes a texture), and fails without a renderer.
// LoadSprite asks for one sprite by atlas address and name.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Assets/AssetHandle.h"
#include "Assets/AssetLoader.h"
#include "Assets/AtlasData.h"
#include "Render/Sprite.h"
#include "Render/TextureAsset.h"
#include "Render/ViewSettings.h"

namespace Engine {

class SpriteAtlas : public std::enable_shared_from_this<SpriteAtlas> {
 public:
  explicit SpriteAtlas(const AtlasData& data, float pixelsPerUnit = ViewSettings::ReferencePixelsPerUnit);

  const Texture& texture() const { return texture_->texture(); }
  // The sprite of that name (holding this atlas), or null.
  std::shared_ptr<const Sprite> GetSprite(const std::string& name) const;

  static AssetLoader<SpriteAtlas> DefaultLoader();
  // Loads the atlas at `address` and completes with its sprite `name`, null when either is
  // missing (see AssetStore::Load for when it completes). The handle is the claim on the atlas.
  static AssetHandle<SpriteAtlas> LoadSprite(const std::string& address, const std::string& name,
                                             std::function<void(std::shared_ptr<const Sprite>)> done);

 private:
  std::shared_ptr<const TextureAsset> texture_;
  std::map<std::string, Sprite> sprites_;
};

}  // namespace Engine
