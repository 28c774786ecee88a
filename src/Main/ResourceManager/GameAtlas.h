#pragma once
#include <map>
#include <memory>
#include <string>

#include "Assets/AssetLoader.h"
#include "Assets/AtlasData.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"

// The game's sprite atlas: one renderer texture and a sprite for each named region of an atlas
// description (see Engine::AtlasData). As an asset kind its address is the description's path;
// it loads on the main thread, since it makes a texture, and fails without a renderer. The
// texture is freed with the atlas, so sprites taken from it are for as long as it is kept.
class GameAtlas {
 public:
  // Sprites over `texture`, which the atlas then owns (a null texture owns nothing).
  GameAtlas(const Engine::AtlasData& data, Engine::Texture texture);
  ~GameAtlas();
  GameAtlas(const GameAtlas&) = delete;
  GameAtlas& operator=(const GameAtlas&) = delete;

  // The sprite of that name, or null.
  std::shared_ptr<const Engine::Sprite> GetSprite(const std::string& name) const;

  static Engine::AssetLoader<GameAtlas> DefaultLoader();

 private:
  Engine::Texture texture_;
  std::map<std::string, std::shared_ptr<const Engine::Sprite>> sprites_;
};
