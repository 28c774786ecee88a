#pragma once
// A graphic that shows a whole loaded texture (a chapter picture, a background), not a sprite
// of an atlas: the part uvRect (in uv units, (0, 0, 1, 1) the whole texture; v up) stretched
// over the rect, tinted by its colour. It holds the texture asset, so the texture lives while
// it is shown; without a texture, or after the renderer that made it went away, it draws its
// rect in its colour. SetNativeSize sizes the rect to the shown part's pixels (one canvas unit
// per texel).
#include <memory>

#include "Math/Rect.h"
#include "Render/TextureAsset.h"
#include "UI/Graphic.h"

namespace Engine {

class RawImage : public Script<RawImage, Graphic> {
 public:
  RawImage() = default;
  RawImage(const RawImage&) = default;

  const std::shared_ptr<const TextureAsset>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<const TextureAsset> texture);
  const Rect& uvRect() const { return uvRect_; }
  void SetUVRect(const Rect& uvRect);

  // The rect's size becomes the pixel size of the part shown; nothing without a texture.
  void SetNativeSize();

  Texture mainTexture() const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  std::shared_ptr<const TextureAsset> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
