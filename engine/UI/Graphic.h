#pragma once
// The base of what a canvas draws: a component on a rect transform object that fills a mesh
// (vertices and indices in its local space) in OnPopulateMesh. The base fills its rect with its
// colour; subclasses fill their own mesh (an image, a text, a mask with a hole). The mesh is
// rebuilt only when marked dirty (colour, settings, a mesh modifier changing) or when the rect
// changes; the canvas joins the meshes into draw batches each frame. raycastTarget says whether
// the pointer raycaster should consider it. A graphic may own a material, whose shader then turns
// the mesh into what is drawn each frame; without one (the default) the mesh is drawn as it is.
#include <memory>
#include <vector>

#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Math/Color.h"
#include "Render/Material.h"
#include "Render/Mesh.h"
#include "Render/Texture.h"

namespace Engine {

class Canvas;
class MeshModifier;

class Graphic : public Script<Graphic> {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);

  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha);
  // A multiplier on the colour, owned by the control that shows its state through this graphic
  // (a button's pressed tint). It is applied when drawn, like the canvas groups' alpha, so
  // color() stays what its author set and a later SetColor or colour tween is kept. White
  // (no change) by default; setting it does not rebuild the mesh.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The object's rect transform (made in place of a plain transform the first time it is asked
  // for: ask while building the object, before handing out handles to its transform).
  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) the object; null when none.
  Canvas* canvas() const;

  // The graphic's material; null draws the mesh as it is. A clone gets a copy of it.
  Material* material() const { return material_.get(); }
  void SetMaterial(std::unique_ptr<Material> material) { material_ = std::move(material); }

  // Asks for a rebuild before the next draw.
  void SetVerticesDirty() { dirty_ = true; }
  // The mesh in local space, rebuilt first when needed.
  const Mesh& mesh();
  // The texture the mesh samples; none draws colour only. Asked after every mesh of the frame
  // is built.
  virtual Texture mainTexture() const { return {}; }

 protected:
  // Fill `mesh` (it comes empty) in local space.
  virtual void OnPopulateMesh(Mesh& mesh);
  // True when what the mesh was built from changed in a way the graphic sees only itself (a
  // text's glyph atlas or its scale on screen); asked each time the mesh is wanted.
  virtual bool MeshOutdated() const { return false; }

 private:
  std::vector<MeshModifier*> ActiveModifiers() const;

  Color color_ = Colors::White;
  Color tint_ = Colors::White;
  bool raycastTarget_ = true;
  bool dirty_ = true;
  Rect builtRect_;
  std::vector<MeshModifier*> builtModifiers_;
  Mesh mesh_;
  std::unique_ptr<Material> material_;
};

}  // namespace Engine
