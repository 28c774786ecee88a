#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Assets/Prefab.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/ResourceManager/AssetReference.h"

// The catalogue of hero templates: skeleton ids (Hero's SpineId) to the actor template of that
// hero; SummonSpineId names the summon's template. The table is set up in the scene (the
// battle stage layout). A load goes through LayoutPrefabs (the actor's layout with its assets,
// then ResourceManager, which caches the template and joins concurrent requests); an id the
// table lacks answers null at once. Main thread only.
class RpgHeroSpineResourceManager : public SingletonComponent<RpgHeroSpineResourceManager> {
 public:
  struct Spine {
    std::int64_t id = 0;
    AssetReference asset;
  };
  using Callback = std::function<void(std::shared_ptr<const Engine::Prefab>)>;

  // The id whose template is the summon's.
  static constexpr std::int64_t SummonSpineId = 500;

  std::vector<Spine> spines;

  // The template of the first entry with this id; null at once when there is none. The
  // callback may be empty.
  void LoadHeroSpine(std::int64_t id, Callback callback);
};
