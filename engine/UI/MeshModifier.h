#pragma once
// A component that rewrites a graphic's mesh after the graphic fills it (an outline, a shadow).
// Derive a component from both Script<X> and MeshModifier and put it on the graphic's object:
// every enabled one runs in component order each time the graphic rebuilds. The graphic notices
// a modifier being added, removed, enabled or disabled; a change of the modifier's own settings
// must call its graphic's SetVerticesDirty.
#include "Render/Mesh.h"

namespace Engine {

class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  // `mesh` is in the graphic's local space; add, move or drop vertices and indices freely.
  virtual void ModifyMesh(Mesh& mesh) = 0;
};

}  // namespace Engine
