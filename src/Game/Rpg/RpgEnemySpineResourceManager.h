#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Assets/Prefab.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/ResourceManager/AssetReference.h"

// The catalogue of enemy and boss templates: skeleton ids (Enemy's SpineId) to the actor
// template of that fighter. The table is set up in the scene (the battle stage layout). A load
// goes through LayoutPrefabs (the actor's layout with its assets, then ResourceManager, which
// caches the template and joins concurrent requests); an id the table lacks answers null at once. Main thread only.
class RpgEnemySpineResourceManager : public SingletonComponent<RpgEnemySpineResourceManager> {
 public:
  struct Spine {
    std::int64_t id = 0;
    AssetReference asset;
  };
  using Callback = std::function<void(std::shared_ptr<const Engine::Prefab>)>;

  std::vector<Spine> spines;

  // The template of the first entry with this id; null at once when there is none. The
  // callback may be empty.
  void LoadEnemySpine(std::int64_t id, Callback callback);
};
