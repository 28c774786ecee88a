#pragma once
// A graphic that draws a sprite (or, without one, a plain rect) tinted by its colour. Simple
// stretches the sprite over the rect; Sliced keeps the sprite's border at its size and
// stretches the middle (Simple when the sprite has no border); Filled draws only fillAmount
// (0..1) of the rect, horizontally, vertically or as a clockwise / anticlockwise sweep around
// the centre. SetNativeSize sizes the rect to the sprite's pixels.
#include <memory>

#include "Render/Sprite.h"
#include "UI/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: for Horizontal Left / Right, for Vertical Bottom / Top, for Radial360
// any of the four.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Script<Image, Graphic> {
 public:
  Image() = default;
  Image(const Image&) = default;

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  ImageType type() const { return type_; }
  void SetType(ImageType type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin);
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);

  // The rect's size becomes the sprite's pixel size (scaled by its pixels per unit); nothing
  // without a sprite.
  void SetNativeSize();

  Texture mainTexture() const override { return sprite_ ? sprite_->texture : Texture{}; }

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  void AddSimple(Mesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1) const;
  void AddSliced(Mesh& mesh, const Rect& r) const;
  void AddFilled(Mesh& mesh, const Rect& r) const;
  void AddRadial(Mesh& mesh, const Rect& r) const;

  std::shared_ptr<const Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
};

}  // namespace Engine
