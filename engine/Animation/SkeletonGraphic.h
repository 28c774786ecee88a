#pragma once
// Draws the SkeletonAnimation on its own object as a graphic of the canvas above: each slot's
// sprite attachment, posed, in draw order, tinted by the slot colour, the view's alpha and the
// graphic's colour. Skeleton units become the rect's local units times `scale` (on a world
// canvas, under the camera, that is world units). The sprites come from the atlas the skeleton
// data names, loaded through the AssetStore when first needed and released on destroy, unless
// one is set with SetAtlas; a sprite the atlas lacks is not drawn, and nothing is drawn before
// the atlas arrives. The mesh follows the pose: LateUpdate (after the animation phase) marks it
// dirty when the view's pose version moved, so a frozen or finished skeleton costs no rebuild.
// A clone shares the atlas and copies the scale.
#include <cstdint>
#include <memory>

#include "Assets/AssetHandle.h"
#include "Render/SpriteAtlas.h"
#include "UI/Graphic.h"

namespace Engine {

class SkeletonAnimation;

class SkeletonGraphic : public Script<SkeletonGraphic, Graphic> {
 public:
  SkeletonGraphic() = default;
  SkeletonGraphic(const SkeletonGraphic& other);

  float scale() const { return scale_; }
  void SetScale(float scale);
  const std::shared_ptr<const SpriteAtlas>& atlas() const { return atlas_; }
  // Used in place of the skeleton's own atlas (null goes back to loading that one).
  void SetAtlas(std::shared_ptr<const SpriteAtlas> atlas);
  SkeletonAnimation* skeleton() const;

  Texture mainTexture() const override { return atlas_ ? atlas_->texture() : Texture{}; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  void RequestAtlas();

  float scale_ = 1.0f;
  std::shared_ptr<const SpriteAtlas> atlas_;
  bool atlasSet_ = false;
  AssetHandle<SpriteAtlas> atlasHandle_;
  static constexpr std::uint64_t NotDrawn = ~std::uint64_t{0};
  mutable Ref<SkeletonAnimation> skeleton_;  // found once, again only when gone
  // The pose version of the view in the mesh; 0: no view; NotDrawn: a view not drawn yet.
  mutable std::uint64_t drawnVersion_ = NotDrawn;
};

}  // namespace Engine
