#pragma once
// A texture on the renderer's side: a handle (id, size), made by Renderer::CreateTexture from
// RGBA pixels and freed by Renderer::DestroyTexture. Id 0 is no texture (draw with colour only).
// A handle is valid only with the renderer that made it.
#include <cstdint>

namespace Engine {

struct Texture {
  std::uint32_t id = 0;
  int width = 0;
  int height = 0;

  explicit operator bool() const { return id != 0; }
  bool operator==(const Texture&) const = default;
};

}  // namespace Engine
