#pragma once
#include <memory>
#include <string>

#include "Assets/AssetLoader.h"

namespace Engine {

// A text file of the content folder as an asset; its address is the file's path, ending and all.
struct TextAsset {
  std::string text;

  static AssetLoader<TextAsset> DefaultLoader();
};

}  // namespace Engine
