#pragma once
// What draws a frame: the engine's view layer calls BeginFrame, then DrawBatch in draw order
// (later batches cover earlier ones), then EndFrame. Batch coordinates are screen pixels with
// the origin at the top left, y down. A batch's spans are valid only during the call.
// Main thread only. NullRenderer records; the window back end draws with SDL.
#include <cstdint>
#include <optional>
#include <span>

#include "Math/Color.h"
#include "Math/Rect.h"
#include "Render/Texture.h"
#include "Render/Vertex.h"

namespace Engine {

struct DrawBatch {
  std::span<const Vertex> vertices;
  std::span<const int> indices;
  Texture texture;          // none: colour only
  std::optional<Rect> clip;  // screen pixels, y down; none: the whole frame
};

class Renderer {
 public:
  Renderer();
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  virtual void BeginFrame(int width, int height, Color clear) = 0;
  virtual void DrawBatch(const DrawBatch& batch) = 0;
  virtual void EndFrame() = 0;
  // `rgba` holds width * height * 4 bytes, rows from the top. Returns no texture on failure.
  virtual Texture CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) = 0;
  virtual void DestroyTexture(Texture texture) = 0;

  // Unique per renderer made in this process, so textures cached for one are not used with
  // another at the same address.
  std::uint64_t serial() const { return serial_; }

 private:
  std::uint64_t serial_;
};

}  // namespace Engine
