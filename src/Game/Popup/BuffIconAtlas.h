#pragma once
// Where the battle's screens find the buff icons (a buff row's Image names a sprite in it).
namespace BuffIconAtlas {
inline constexpr const char* Address = "atlases/battle.json";
}  // namespace BuffIconAtlas
