/*
 * Passes each asset request to the cache of its kind and builds sprite lookup on top of the atlas
 * cache. SetImageSprite goes through LoadSprite, which goes through LoadAtlas, and tracks
 * overlapping requests per image in pendingImages_.
 */
#include "Main/ResourceManager/ResourceManager.h"

#include <utility>

#include "Core/Ref.h"
#include "UI/Image.h"

void ResourceManager::LoadAtlas(const std::string& address, Callback<Atlas> callback) {
  atlases_.Load(address, std::move(callback));
}

void ResourceManager::LoadTexture(const AssetReference& reference, Callback<Texture> callback) {
  textures_.Load(reference, std::move(callback));
}

void ResourceManager::LoadTemplate(const AssetReference& reference, Callback<Engine::Prefab> callback) {
  templates_.Load(reference, std::move(callback));
}

void ResourceManager::LoadSkeleton(const std::string& address, Callback<Engine::SkeletonData> callback) {
  skeletons_.Load(address, std::move(callback));
}

// A release drops only a kept asset: a load still running goes on, and its result is kept when it
// completes.
void ResourceManager::ReleaseAtlas(const std::string& address) { atlases_.Release(address); }
void ResourceManager::ReleaseTexture(const AssetReference& reference) { textures_.Release(reference); }
void ResourceManager::ReleaseTemplate(const AssetReference& reference) { templates_.Release(reference); }
void ResourceManager::ReleaseSkeleton(const std::string& address) { skeletons_.Release(address); }

void ResourceManager::LoadSprite(const std::string& address, const std::string& name,
                                 Callback<Engine::Sprite> callback) {
  LoadAtlas(address, [name, callback = std::move(callback)](std::shared_ptr<const Atlas> atlas) {
    if (callback) callback(atlas ? atlas->GetSprite(name) : nullptr);
  });
}

void ResourceManager::SetImageSprite(const std::string& address, const std::string& name, Engine::Image* image,
                                     std::function<void()> done) {
  if (!image) {
    if (done) done();
    return;
  }
  // The generation fills the high 32 bits and the index the low 32, so two objects that differ
  // only in generation get separate entries.
  const std::uint64_t key = Key(Engine::InstanceIdOf(image));
  auto [pending, first] = pendingImages_.try_emplace(key);
  // Only the first of overlapping requests sees the image's own flag: later ones find it hidden
  // by the first, and restoring that would leave the image hidden for good.
  if (first) pending->second.shown = image->enabled();
  // Marks this request as the latest. If requests 1 and 2 overlap, the completion of 1 finds
  // serial 2 and only runs its `done`; that of 2 sets the sprite.
  const unsigned serial = ++nextSerial_;
  pending->second.serial = serial;
  // Entry, serial and hiding must be in place before the load, since a kept atlas calls back
  // inside LoadSprite.
  image->SetEnabled(false);

  Engine::Ref<Engine::Image> target(image);
  LoadSprite(address, name, [this, address, name, key, serial, target, done = std::move(done)](
                                std::shared_ptr<const Engine::Sprite> sprite) {
    auto found = pendingImages_.find(key);
    if (found != pendingImages_.end() && found->second.serial == serial) {
      const bool shown = found->second.shown;
      // Erased even when the image is gone, so no entry outlives its latest request.
      pendingImages_.erase(found);
      if (Engine::Image* live = target.Get()) {
        if (!sprite) DebugUtils::LogError(address + SpriteMissingText + name);
        live->SetEnabled(shown);
        live->SetSprite(sprite);
      }
    }
    if (done) done();
  });
}

std::shared_ptr<const Engine::Sprite> ResourceManager::GetSprite(const std::string& address,
                                                                 const std::string& name) const {
  std::shared_ptr<const Atlas> atlas = atlases_.Find(address);
  if (!atlas) {
    DebugUtils::LogError(AtlasNotLoadedText + address);
    return nullptr;
  }
  return atlas->GetSprite(name);
}
