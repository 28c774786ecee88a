/*
 * Walks the table in order, so the first of two entries with one id wins, and answers a miss
 * before returning.
 */
#include "Game/Rpg/RpgEnemySpineResourceManager.h"

#include <utility>

#include "Main/ResourceManager/LayoutPrefabs.h"

void RpgEnemySpineResourceManager::LoadEnemySpine(std::int64_t id, Callback callback) {
  for (const Spine& entry : spines) {
    if (entry.id != id) continue;
    LayoutPrefabs::Load(entry.asset, std::move(callback));
    return;
  }
  if (callback) callback(nullptr);
}
