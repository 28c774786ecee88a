/*
 * Makes one texture from an atlas image and one sprite per region, then hands sprites out by name.
 * LoadSprite loads the atlas through AssetStore and passes the result of GetSprite to the
 * callback.
 */
#include "Render/SpriteAtlas.h"

#include "Assets/AssetStore.h"

namespace Engine {

SpriteAtlas::SpriteAtlas(const AtlasData& data, float pixelsPerUnit)
    : texture_(std::make_shared<const TextureAsset>(*data.image)) {
  // In an image 256 high, a region at y 10 with height 20 gets its lower edge at 256 - 30 = 226.
  const float imageHeight = static_cast<float>(data.image->height);
  for (const auto& [name, region] : data.regions) {
    Sprite sprite;
    sprite.texture = texture_->texture();
    // Regions count rows from the top, sprites from the bottom.
    sprite.rect = Rect{static_cast<float>(region.x), imageHeight - static_cast<float>(region.y + region.height),
                       static_cast<float>(region.width), static_cast<float>(region.height)};
    sprite.pivot = Vector2(region.pivotX, region.pivotY);
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprites_.emplace(name, sprite);
  }
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  // The pointer addresses the map's sprite but shares ownership of the atlas. shared_from_this
  // throws std::bad_weak_ptr unless a shared_ptr already owns the atlas.
  return std::shared_ptr<const Sprite>(shared_from_this(), &it->second);
}

AssetLoader<SpriteAtlas> SpriteAtlas::DefaultLoader() {
  return {[](const std::string& address) -> std::shared_ptr<const SpriteAtlas> {
            return std::make_shared<const SpriteAtlas>(*AtlasData::DefaultLoader().load(address));
          },
          true};
}

AssetHandle<SpriteAtlas> SpriteAtlas::LoadSprite(const std::string& address, const std::string& name,
                                                 std::function<void(std::shared_ptr<const Sprite>)> done) {
  return AssetStore::Load<SpriteAtlas>(address, [name, done = std::move(done)](std::shared_ptr<const SpriteAtlas> atlas) {
    // A null atlas reaches the callback as a null sprite.
    if (done) done(atlas ? atlas->GetSprite(name) : nullptr);
  });
}

}  // namespace Engine
