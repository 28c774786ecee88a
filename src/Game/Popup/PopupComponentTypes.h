#pragma once
// Declares the battle's HUD and popup views (src/Game/Popup: the HUD, the wave and boss panels,
// the popup registry, the revive, pause and hero deck screens and their cells) to the layout
// registry, with the fields their layouts wire. A second call does nothing.
namespace PopupComponentTypes {
void Declare();
}  // namespace PopupComponentTypes
