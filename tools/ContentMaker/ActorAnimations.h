#pragma once
// The animation names every actor skeleton (hero, enemy, summon) and effect skeleton carries,
// shared by the maker that writes them and the checker that proves them. Their durations live
// in content/art/skeletons.json and content/art/effects.json.
#include <array>
#include <string_view>

namespace Maker {

inline constexpr std::array<std::string_view, 5> kRequiredAnimations = {"idle", "walk", "attack", "hurt", "death"};
// Written for every actor too; a view plays them when present.
inline constexpr std::array<std::string_view, 3> kOptionalAnimations = {"attack_start", "attack_end", "born"};
// The one animation of a battle effect (a hit flash, blood, a freeze...), played once.
inline constexpr std::string_view kEffectAnimation = "play";
// The freeze effect also carries the two animations of its status: the freeze setting in, and
// the thaw when it ends (played once, then the copy goes).
inline constexpr std::string_view kFreezeEffect = "effect_freeze";
inline constexpr std::string_view kFreezeInAnimation = "freeze_in";
inline constexpr std::string_view kThawAnimation = "thaw";
// The animation that carries the hit event, and that event at the moment the blow lands.
inline constexpr std::string_view kAttackAnimation = "attack";
inline constexpr std::string_view kHitEvent = "hit";

}  // namespace Maker
