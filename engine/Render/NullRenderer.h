#pragma once
// A renderer that draws nothing and records everything: the last frame's batches (copied) and
// every texture's pixels, so tests read what would have been drawn. There is one frame record,
// reset by BeginFrame: a reference to lastFrame() stays valid and reads the newest frame, so
// copy it to keep an earlier one.
#include <map>
#include <vector>

#include "Render/Renderer.h"

namespace Engine {

class NullRenderer final : public Renderer {
 public:
  struct Batch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    Texture texture;
    std::optional<Rect> clip;
  };
  struct Frame {
    int width = 0;
    int height = 0;
    Color clear{0.0f};
    std::vector<Batch> batches;
    bool ended = false;
  };

  void BeginFrame(int width, int height, Color clear) override;
  void DrawBatch(const Engine::DrawBatch& batch) override;
  void EndFrame() override;
  Texture CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
  void DestroyTexture(Texture texture) override;

  // The last frame begun; an empty one before any.
  const Frame& lastFrame() const { return frame_; }
  std::size_t liveTextureCount() const { return textures_.size(); }
  // The pixels of a live texture; empty when unknown.
  const std::vector<std::uint8_t>& PixelsOf(Texture texture) const;

 private:
  Frame frame_;
  std::map<std::uint32_t, std::vector<std::uint8_t>> textures_;
  std::uint32_t nextTexture_ = 1;
};

}  // namespace Engine
