#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Animation/SkeletonData.h"
#include "Assets/Prefab.h"
#include "Core/ObjectId.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/ResourceManager/AssetCache.h"
#include "Main/ResourceManager/AssetReference.h"
#include "Render/Sprite.h"
#include "Render/SpriteAtlas.h"
#include "Render/TextureAsset.h"

namespace Engine {
class Image;
}

// Loads the assets that are not part of a scene (sprite atlases, textures, object templates,
// skeleton data) through the engine's asset store, once each: a loaded asset is kept until it
// is released, requests during a load join it, and a failed load gives null to its waiters and
// is tried again on the next request. Every result comes through a callback, at once for a
// kept asset, else when the store completes the load. Main thread only.
class ResourceManager : public SingletonComponent<ResourceManager> {
 public:
  // Both hold their renderer texture: a sprite handed out keeps its atlas's texture alive.
  using Atlas = Engine::SpriteAtlas;
  using Texture = Engine::TextureAsset;
  template <class T>
  using Callback = std::function<void(std::shared_ptr<const T>)>;

  // The fixed starts of the two error lines.
  static constexpr const char* AtlasNotLoadedText = "The sprite atlas is not loaded: ";
  static constexpr const char* SpriteMissingText = " has no sprite named ";

  ResourceManager() = default;
  // The caches and their running loads are this instance's own; a clone would share nothing.
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  void LoadAtlas(const std::string& address, Callback<Atlas> callback);
  void LoadTexture(const AssetReference& reference, Callback<Texture> callback);
  void LoadTemplate(const AssetReference& reference, Callback<Engine::Prefab> callback);
  void LoadSkeleton(const std::string& address, Callback<Engine::SkeletonData> callback);

  void ReleaseAtlas(const std::string& address);
  void ReleaseTexture(const AssetReference& reference);
  void ReleaseTemplate(const AssetReference& reference);
  void ReleaseSkeleton(const std::string& address);

  // The atlas's sprite of that name; null when the atlas has none or did not load.
  void LoadSprite(const std::string& address, const std::string& name, Callback<Engine::Sprite> callback);
  // Hides the image while the sprite loads, then sets it (null too) and shows the image as it
  // was; `done` runs in every case, also when the image went meanwhile. When requests overlap on
  // one image, only the latest one's sprite is set, and the image's own shown flag (the one it
  // had before the first of them) comes back once, when that latest one arrives.
  void SetImageSprite(const std::string& address, const std::string& name, Engine::Image* image,
                      std::function<void()> done = {});
  // The sprite from an atlas already loaded; null, and an error line, when it is not.
  std::shared_ptr<const Engine::Sprite> GetSprite(const std::string& address, const std::string& name) const;

 private:
  struct PendingImage {
    unsigned serial = 0;
    bool shown = true;
  };
  static std::string KeyAddress(const AssetReference& reference) { return reference.address; }
  static std::uint64_t Key(Engine::ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }

  AssetCache<Atlas> atlases_;
  AssetCache<Texture, AssetReference> textures_{KeyAddress};
  AssetCache<Engine::Prefab, AssetReference> templates_{KeyAddress};
  AssetCache<Engine::SkeletonData> skeletons_;
  // Images with a sprite request running: the latest request and the image's own shown flag.
  std::map<std::uint64_t, PendingImage> pendingImages_;
  unsigned nextSerial_ = 0;
};
