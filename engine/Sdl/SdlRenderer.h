#pragma once
// The engine's Renderer drawn with SDL_RenderGeometry, on a window or on a software surface of
// its own (no display needed). Textures are made from RGBA pixels; a batch's clip becomes the
// SDL clip rect. CaptureNextFrame(path) writes the next frame to a PNG, read back from this
// renderer's own output before it is presented: on a window, what the player sees. Opening
// returns null (with the reason in `error`) when SDL refuses.
// Main thread only; the window must outlive its renderer.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace Engine {

class SdlRenderer final : public Renderer {
 public:
  // Draws to the window with the best renderer SDL offers for it.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, std::string& error);
  // Draws to a surface of `width` x `height` pixels of its own.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, std::string& error);
  ~SdlRenderer() override;

  void BeginFrame(int width, int height, Color clear) override;
  void DrawBatch(const Engine::DrawBatch& batch) override;
  void EndFrame() override;
  Texture CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
  void DestroyTexture(Texture texture) override;

  // The frame ended next is written to `path` as PNG; the outcome is in lastCaptureError().
  void CaptureNextFrame(std::string path);
  // SDL's name for the renderer that draws ("software", "opengl", ...).
  std::string name() const;
  bool capturePending() const { return !capturePath_.empty(); }
  // Empty when the last capture was written.
  const std::string& lastCaptureError() const { return captureError_; }
  // Writes what has been drawn so far to `path`; false with the reason in `error`.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownSurface);
  // The largest (doubled area in pixels) x (texture side) a textured triangle is drawn with
  // whole, well inside SDL's 32-bit blit arithmetic; and how often one is halved at most.
  static constexpr double kMaxBlitProduct = 1 << 28;
  static constexpr int kMaxBlitSplits = 8;
  static void SplitForBlit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double extent, int depth,
                           std::vector<SDL_Vertex>& out);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // owned; null when drawing to a window
  std::map<std::uint32_t, SDL_Texture*> textures_;
  std::uint32_t nextTexture_ = 1;
  std::vector<SDL_Vertex> scratch_;  // the batch being drawn, in SDL's form
  std::vector<SDL_Vertex> split_;    // its textured triangles, split for the blit
  std::string capturePath_;
  std::string captureError_;
};

}  // namespace Engine
