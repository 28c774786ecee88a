#pragma once
#include <map>
#include <memory>
#include <string>

#include "Assets/AssetLoader.h"
#include "Assets/ImageData.h"

namespace Engine {

// One named rectangle of an atlas image, in pixels from the image's top-left corner, with the
// pivot as a fraction of its size (0.5, 0.5 is the centre).
struct AtlasRegion {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
};

// A sprite atlas on the CPU side: an image and its named regions, from a JSON description
//   { "image": "main.png", "regions": { "coin": { "x": 0, "y": 0, "width": 32, "height": 32,
//                                                  "pivot": [0.5, 0.5] } } }
// whose image path is relative to the description's folder. Every region lies inside the
// image; a description that breaks a rule does not load. The view layer makes sprites from it.
struct AtlasData {
  std::string imagePath;  // the image's content path
  std::shared_ptr<const ImageData> image;
  std::map<std::string, AtlasRegion> regions;

  // The region of that name, or null.
  const AtlasRegion* Find(const std::string& name) const;

  // Reads a description; `address` is its own content path. Throws with the first fault found.
  static std::shared_ptr<const AtlasData> Parse(const std::string& text, const std::string& address);
  static AssetLoader<AtlasData> DefaultLoader();
};

}  // namespace Engine
