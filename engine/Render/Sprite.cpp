/*
 * Divides a sprite's pixel rect by its texture's size, taking 1 for a side that is not positive.
 */
#include "Render/Sprite.h"

namespace Engine {

namespace {
Vector2 TextureSize(const Texture& t) { return Vector2(t.width > 0 ? t.width : 1, t.height > 0 ? t.height : 1); }
}  // namespace

Vector2 Sprite::uvMin() const { return rect.min() / TextureSize(texture); }
Vector2 Sprite::uvMax() const { return rect.max() / TextureSize(texture); }

}  // namespace Engine
