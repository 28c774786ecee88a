#pragma once
// Declares the main module's view components (the loading overlay's SplashCanvas) to the layout
// registry, with the fields its layout wires. A second call does nothing.
namespace MainComponentTypes {
void Declare();
}  // namespace MainComponentTypes
