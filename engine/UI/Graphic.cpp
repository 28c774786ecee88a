/*
 * Builds and caches the mesh of one canvas element. mesh() compares the current rect and enabled
 * modifiers with those of the last build, and on a difference, a dirty flag or MeshOutdated() runs
 * OnPopulateMesh and then each modifier over the result.
 */
#include "UI/Graphic.h"

#include "Core/GameObject.h"
#include "Runtime/Log.h"
#include "UI/Canvas.h"
#include "UI/MeshModifier.h"

namespace Engine {

// The built state is left at its defaults, so a copy builds its own mesh and holds no pointers to
// the original's modifiers.
Graphic::Graphic(const Graphic& other)
    : Script(other),
      color_(other.color_),
      tint_(other.tint_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_ ? std::make_unique<Material>(*other.material_) : nullptr) {}

void Graphic::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) { SetColor(WithAlpha(color_, alpha)); }

RectTransform* Graphic::rectTransform() const {
  return gameObject() != nullptr ? RectTransform::Ensure(*gameObject()) : nullptr;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

std::vector<MeshModifier*> Graphic::ActiveModifiers() const {
  std::vector<MeshModifier*> list;
  const GameObject* go = gameObject();
  for (std::size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (auto* m = dynamic_cast<MeshModifier*>(c); m != nullptr && c->enabled()) list.push_back(m);
  }
  return list;
}

const Mesh& Graphic::mesh() {
  const RectTransform* rt = rectTransform();
  const Rect r = rt != nullptr ? rt->rect() : Rect{};
  // Comparing the lists catches modifiers added, removed, reordered or toggled; a changed setting
  // inside one needs SetVerticesDirty.
  std::vector<MeshModifier*> modifiers = ActiveModifiers();
  if (!dirty_ && r == builtRect_ && modifiers == builtModifiers_ && !MeshOutdated()) return mesh_;
  // Cleared before the callbacks run, so a SetVerticesDirty made during them still causes the next
  // rebuild. builtRect_ must also be set first, as the base OnPopulateMesh reads it.
  dirty_ = false;
  builtRect_ = r;
  builtModifiers_ = std::move(modifiers);
  mesh_.Clear();
  Guarded("OnPopulateMesh", [this] { OnPopulateMesh(mesh_); });
  for (MeshModifier* m : builtModifiers_) Guarded("ModifyMesh", [&] { m->ModifyMesh(mesh_); });
  return mesh_;
}

void Graphic::OnPopulateMesh(Mesh& mesh) {
  const Rect r = builtRect_;
  mesh.AddQuad({{r.x, r.y}, color_, {0, 0}}, {{r.x, r.y + r.height}, color_, {0, 1}},
               {{r.x + r.width, r.y + r.height}, color_, {1, 1}}, {{r.x + r.width, r.y}, color_, {1, 0}});
}

}  // namespace Engine
