/*
 * Turns a JSON atlas description into an image plus named pixel rectangles checked against it. The
 * loader reads the file and hands its text and address to Parse, which resolves and decodes the
 * image first, because the region checks need its size. Any fault throws, so no partly filled
 * atlas is returned.
 */
#include "Assets/AtlasData.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

#include "Assets/Resources.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Strict on type: 32 is taken, but 32.0 or "32" throws with the region and field named.
int IntField(const Json& region, const char* field, const std::string& name) {
  auto it = region.find(field);
  if (it == region.end() || !it->is_number_integer()) {
    throw std::runtime_error("region '" + name + "' needs an integer '" + field + "'");
  }
  return it->get<int>();
}

}  // namespace

const AtlasRegion* AtlasData::Find(const std::string& name) const {
  auto it = regions.find(name);
  return it == regions.end() ? nullptr : &it->second;
}

std::shared_ptr<const AtlasData> AtlasData::Parse(const std::string& text, const std::string& address) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw std::runtime_error("not a JSON object");
  auto image = json.find("image");
  if (image == json.end() || !image->is_string()) throw std::runtime_error("no 'image' path");
  auto atlas = std::make_shared<AtlasData>();
  // The image path is joined to the description's folder: "ui/main.json" with "main.png" gives
  // "ui/main.png". The join doesn't fold "..", so the check below still sees it.
  atlas->imagePath = (std::filesystem::path(address).parent_path() / image->get<std::string>()).generic_string();
  if (!Resources::IsSafePath(atlas->imagePath)) throw std::runtime_error("the image path leaves the content folder");
  atlas->image = ImageData::FromFile(atlas->imagePath);

  auto regions = json.find("regions");
  if (regions == json.end() || !regions->is_object()) throw std::runtime_error("no 'regions' object");
  for (const auto& [name, r] : regions->items()) {
    if (!r.is_object()) throw std::runtime_error("region '" + name + "' is not an object");
    AtlasRegion region{name, IntField(r, "x", name), IntField(r, "y", name), IntField(r, "width", name),
                       IntField(r, "height", name)};
    // The pivot is optional; without one the region keeps the centre default of 0.5, 0.5.
    if (auto pivot = r.find("pivot"); pivot != r.end()) {
      if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number()) {
        throw std::runtime_error("region '" + name + "' has a pivot that is not two numbers");
      }
      region.pivotX = (*pivot)[0].get<float>();
      region.pivotY = (*pivot)[1].get<float>();
    }
    // Subtracting the size from the image's avoids the overflow that x + width could hit. In an
    // image 64 wide, a region 32 wide may start at x 32 but not 33.
    if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
        region.x > atlas->image->width - region.width || region.y > atlas->image->height - region.height) {
      throw std::runtime_error("region '" + name + "' does not lie inside the image");
    }
    atlas->regions.emplace(name, std::move(region));
  }
  return atlas;
}

AssetLoader<AtlasData> AtlasData::DefaultLoader() {
  return {[](const std::string& address) {
    auto text = Resources::LoadFile(address);
    if (!text) throw std::runtime_error("no such file");
    return Parse(*text, address);
  }};
}

}  // namespace Engine
