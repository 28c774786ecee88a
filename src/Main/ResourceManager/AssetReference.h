#pragma once
#include <compare>
#include <string>

// A reference to one addressable asset, as a screen or a catalogue holds it: the asset's store
// address. Two references to the same address name the same asset, so they share one cache
// entry and one load.
struct AssetReference {
  std::string address;

  auto operator<=>(const AssetReference&) const = default;
};
