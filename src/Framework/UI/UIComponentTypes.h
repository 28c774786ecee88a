#pragma once
// Declares the framework's view components (src/Framework/UI and the localized texts) to the
// layout registry, once per class, through their public fields and accessors. Called by
// GameComponentTypes::DeclareAll; a second call does nothing.
namespace UIComponentTypes {
void Declare();
}  // namespace UIComponentTypes
