#pragma once
// Declares the wave fight's view components (src/Game/Rpg: the actor views, combat texts, effect
// templates and badges) to the layout registry, once per class. Called by
// GameComponentTypes::DeclareAll; a second call does nothing.
namespace RpgComponentTypes {
void Declare();
}  // namespace RpgComponentTypes
