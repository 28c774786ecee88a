#pragma once
// The animation names every actor skeleton (hero, enemy, summon) and effect skeleton carries,
// shared by the maker that writes them and the checker that proves them. Their durations live
// in content/art/skeletons.json.
#include <array>
#include <string_view>

namespace Maker {

inline constexpr std::array<std::string_view, 5> kRequiredAnimations = {"idle", "walk", "attack", "hurt", "death"};
// Written for every actor too; a view plays them when present.
inline constexpr std::array<std::string_view, 3> kOptionalAnimations = {"attack_start", "attack_end", "born"};
// The one animation of a battle effect (a hit flash, blood, a freeze...), played once.
inline constexpr std::string_view kEffectAnimation = "play";
// The event of "attack" at the moment the blow lands.
inline constexpr std::string_view kHitEvent = "hit";

}  // namespace Maker
