/*
 * Loads a content file whole into a TextAsset, throwing when Resources can't give its contents, so
 * an empty file still loads.
 */
#include "Assets/TextAsset.h"

#include <stdexcept>

#include "Assets/Resources.h"

namespace Engine {

AssetLoader<TextAsset> TextAsset::DefaultLoader() {
  return {[](const std::string& address) {
    auto text = Resources::LoadFile(address);
    if (!text) throw std::runtime_error("no such file");
    return std::make_shared<const TextAsset>(TextAsset{std::move(*text)});
  }};
}

}  // namespace Engine
