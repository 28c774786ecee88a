#include "Game/Rpg/RpgHeroSpineResourceManager.h"

#include <utility>

#include "Main/ResourceManager/ResourceManager.h"

void RpgHeroSpineResourceManager::LoadHeroSpine(std::int64_t id, Callback callback) {
  for (const Spine& entry : spines) {
    if (entry.id != id) continue;
    ResourceManager::Instance()->LoadTemplate(entry.asset, std::move(callback));
    return;
  }
  if (callback) callback(nullptr);
}
