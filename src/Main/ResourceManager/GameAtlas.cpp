/*
 * Turns an atlas description and its image into one renderer texture plus named sprites that point
 * into it. The loader reads the description, uploads the pixels and hands both to the constructor;
 * the destructor gives the texture back.
 */
#include "Main/ResourceManager/GameAtlas.h"

#include <stdexcept>

#include "Render/Renderer.h"
#include "Render/Screen.h"
#include "Render/ViewSettings.h"

GameAtlas::GameAtlas(const Engine::AtlasData& data, Engine::Texture texture) : texture_(texture) {
  // Needed to flip the rows: in an image 100 high, a region at y 10 with height 30 gets a rect y
  // of 100 - 10 - 30 = 60.
  const int imageHeight = data.image ? data.image->height : 0;
  for (const auto& [name, region] : data.regions) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->texture = texture;
    // Regions count rows from the top; sprite rects from the texture's lower edge.
    sprite->rect = Engine::Rect{static_cast<float>(region.x), static_cast<float>(imageHeight - region.y - region.height),
                                static_cast<float>(region.width), static_cast<float>(region.height)};
    sprite->pivot = Engine::Vector2(region.pivotX, region.pivotY);
    sprite->pixelsPerUnit = Engine::ViewSettings::ReferencePixelsPerUnit;
    sprites_[name] = std::move(sprite);
  }
}

GameAtlas::~GameAtlas() {
  // With the renderer already gone there is nothing to call, so the texture is left alone.
  if (Engine::Renderer* renderer = Engine::Screen::renderer(); renderer && texture_) renderer->DestroyTexture(texture_);
}

std::shared_ptr<const Engine::Sprite> GameAtlas::GetSprite(const std::string& name) const {
  auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : found->second;
}

Engine::AssetLoader<GameAtlas> GameAtlas::DefaultLoader() {
  Engine::AssetLoader<GameAtlas> loader;
  loader.mainThread = true;
  loader.load = [](const std::string& address) -> std::shared_ptr<const GameAtlas> {
    Engine::Renderer* renderer = Engine::Screen::renderer();
    if (!renderer) throw std::runtime_error("no renderer to make the atlas texture of " + address);
    std::shared_ptr<const Engine::AtlasData> data = Engine::AtlasData::DefaultLoader().load(address);
    // A missing description or image yields null, while a missing renderer or a refused texture
    // throws with the address.
    if (!data || !data->image) return nullptr;
    const Engine::Texture texture = renderer->CreateTexture(data->image->width, data->image->height, data->image->pixels);
    if (!texture) throw std::runtime_error("the renderer refused the atlas texture of " + address);
    return std::make_shared<GameAtlas>(*data, texture);
  };
  return loader;
}
