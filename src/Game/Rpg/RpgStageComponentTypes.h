#pragma once
// Declares the battle stage's components (RpgPanel, CharacterPanel, AttackPanel and the three
// catalogues) to the layout registry, with the fields the stage layout wires. A catalogue
// entry is written {"id": integer, "asset": address}; its address is loaded on demand, never
// with the layout, and the content checker proves it names something. A second call does
// nothing.
namespace RpgStageComponentTypes {
void Declare();
}  // namespace RpgStageComponentTypes
