/*
 * Scans the list for the id; the callback moves into one load, or gets null when nothing matches.
 */
#include "Game/Rpg/RpgBgResourceManager.h"

#include <utility>

#include "Main/ResourceManager/ResourceManager.h"

void RpgBgResourceManager::LoadBackground(std::int64_t id, Callback callback) {
  for (const Tex& entry : textures) {
    if (entry.id != id) continue;
    ResourceManager::Instance()->LoadTexture(entry.asset, std::move(callback));
    return;
  }
  if (callback) callback(nullptr);
}
