/*
 * Records each frame's batches and keeps texture pixels in a map by id, so both can be read back
 * without a display.
 */
#include "Render/NullRenderer.h"

namespace Engine {

void NullRenderer::BeginFrame(int width, int height, Color clear) {
  frame_.width = width;
  frame_.height = height;
  frame_.clear = clear;
  frame_.batches.clear();
  frame_.ended = false;
}

void NullRenderer::DrawBatch(const Engine::DrawBatch& batch) {
  // The spans' contents are copied because the caller's buffers may change after the call.
  frame_.batches.push_back(Batch{{batch.vertices.begin(), batch.vertices.end()},
                                 {batch.indices.begin(), batch.indices.end()},
                                 batch.texture,
                                 batch.clip});
}

void NullRenderer::EndFrame() { frame_.ended = true; }

Texture NullRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
  // The cast comes first so the product is not computed in int; a 2 by 2 texture needs 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return {};
  const Texture t{nextTexture_++, width, height};
  textures_[t.id].assign(rgba.begin(), rgba.end());
  return t;
}

void NullRenderer::DestroyTexture(Texture texture) { textures_.erase(texture.id); }

const std::vector<std::uint8_t>& NullRenderer::PixelsOf(Texture texture) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<std::uint8_t> none;
  auto it = textures_.find(texture.id);
  return it == textures_.end() ? none : it->second;
}

}  // namespace Engine
