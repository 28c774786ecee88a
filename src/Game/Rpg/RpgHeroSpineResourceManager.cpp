/*
 * A linear scan picks the first entry with the id; only a hit passes the callback on to the
 * loader.
 */
#include "Game/Rpg/RpgHeroSpineResourceManager.h"

#include <utility>

#include "Main/ResourceManager/LayoutPrefabs.h"

void RpgHeroSpineResourceManager::LoadHeroSpine(std::int64_t id, Callback callback) {
  for (const Spine& entry : spines) {
    if (entry.id != id) continue;
    LayoutPrefabs::Load(entry.asset, std::move(callback));
    return;
  }
  if (callback) callback(nullptr);
}
