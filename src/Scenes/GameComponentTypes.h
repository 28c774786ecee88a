#pragma once
// Declares every game component a layout may name (each module's own list) to the layout
// registry. Run before the first layout loads: the scenes' registration, the viewer and the
// content checker call it; a second call does nothing.
namespace GameComponentTypes {
void DeclareAll();
}  // namespace GameComponentTypes
