#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Framework/Common/SingletonComponent.h"
#include "Main/ResourceManager/AssetReference.h"
#include "Render/TextureAsset.h"

// The catalogue of battle backgrounds: chapter background ids (RpgChapter's BgId) to textures.
// The table is set up in the scene (the battle stage layout). A load goes through
// ResourceManager, which caches the texture and joins concurrent requests for it; an id the
// table lacks answers null at once. Main thread only.
class RpgBgResourceManager : public SingletonComponent<RpgBgResourceManager> {
 public:
  struct Tex {
    std::int64_t id = 0;
    AssetReference asset;
  };
  using Callback = std::function<void(std::shared_ptr<const Engine::TextureAsset>)>;

  std::vector<Tex> textures;

  // The texture of the first entry with this id; null at once when there is none. The callback
  // may be empty.
  void LoadBackground(std::int64_t id, Callback callback);
};
