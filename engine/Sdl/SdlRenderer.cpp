/*
 * Draws batches of coloured or textured triangles through an SDL renderer and can save the output
 * as a PNG. A frame runs from BeginFrame through its DrawBatch calls to EndFrame, which takes a
 * requested capture and then presents. DrawBatch turns vertices into SDL's form in scratch_;
 * untextured batches go out as they are, while textured ones pass through SplitForBlit into
 * split_. Textures are known outside by id, and textures_ maps the ids to SDL's objects.
 */
#include "Sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Rounds to the nearest byte, so 0.5 gives 128; out-of-range colours are clamped first, as the
// cast would otherwise wrap them.
Uint8 ToByte(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The clip's pixels: every pixel the rect touches, so a clip on fractional edges never cuts
// a pixel that the graphic covers.
SDL_Rect ToSdl(const Rect& r) {
  const int x0 = static_cast<int>(std::floor(r.x));
  const int y0 = static_cast<int>(std::floor(r.y));
  // The far edge is rounded, not the size: x 10.4 with width 5.2 ends at 15.6, so the clip covers
  // pixels 10 to 15 and is 6 wide. Rounding up the width alone would give the same 6 here, but x
  // 10.9 with width 5.2 needs 7.
  const int x1 = static_cast<int>(std::ceil(r.x + r.width));
  const int y1 = static_cast<int>(std::ceil(r.y + r.height));
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, std::string& error) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
  if (r == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, std::string& error) {
  // Sizes below 1 are raised to 1. The surface is freed here if no renderer can be made for it;
  // otherwise the SdlRenderer owns it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (r == nullptr) {
    error = SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownSurface)
    : renderer_(renderer), surface_(ownSurface) {
  // This mode applies to untextured geometry; textured geometry uses the blend mode that
  // CreateTexture sets on the texture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // Textures go first, because SDL_DestroyRenderer frees the renderer's textures itself and would
  // leave these pointers dangling. The surface goes last, since the software renderer draws into
  // it.
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void SdlRenderer::BeginFrame(int, int, Color clear) {
  // The frame is the renderer's output; the screen size the batches were laid out for is
  // the window's (or the surface's) by construction.
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawBatch(const Engine::DrawBatch& batch) {
  if (batch.indices.empty()) return;
  SDL_Texture* texture = nullptr;
  if (batch.texture) {
    auto it = textures_.find(batch.texture.id);
    if (it == textures_.end()) return;  // not ours, or destroyed: nothing sensible to draw
    texture = it->second;
  }
  // SDL keeps the clip rect between calls, so a batch without one must reset it or it would be cut
  // by the clip of an earlier batch.
  if (batch.clip) {
    const SDL_Rect clip = ToSdl(*batch.clip);
    if (clip.w == 0 || clip.h == 0) return;
    SDL_RenderSetClipRect(renderer_, &clip);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  scratch_.resize(batch.vertices.size());
  for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
    const Vertex& v = batch.vertices[i];
    // Our uv has v up; SDL's texture rows go down.
    scratch_[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, ToSdl(v.color), SDL_FPoint{v.uv.x, 1.0f - v.uv.y}};
  }
  int textureWidth = 0, textureHeight = 0;
  // Without a texture there is no texture size to multiply by, so the whole batch goes out in one
  // call with its own index list.
  if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0) {
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), batch.indices.data(),
                       static_cast<int>(batch.indices.size()));
    return;
  }
  // SDL's software triangle blit multiplies a triangle's area by the texture's size in 32-bit
  // integers: a large textured triangle (a whole background over the screen) overflows and
  // reads outside the texture. Textured triangles are drawn split into parts small enough.
  const double extent = std::max(textureWidth, textureHeight);
  split_.clear();
  for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
    const auto at = [&](std::size_t k) -> const SDL_Vertex& {
      return scratch_[static_cast<std::size_t>(batch.indices[i + k])];
    };
    // The corners are references into scratch_, which stays valid while split_ grows because they
    // are separate vectors. Both buffers are reused from batch to batch to save allocations.
    SplitForBlit(at(0), at(1), at(2), extent, 0, split_);
  }
  SDL_RenderGeometry(renderer_, texture, split_.data(), static_cast<int>(split_.size()), nullptr, 0);
}

void SdlRenderer::SplitForBlit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double extent, int depth,
                               std::vector<SDL_Vertex>& out) {
  // The cross product is twice the triangle's area. Half of a 1920x1080 screen gives 2,073,600,
  // which with a 1024-pixel texture side is about 2.1 billion, over the limit of 268,435,456. Each
  // split quarters it, so two levels bring it to about 133 million, in 16 parts. The depth limit
  // ends the recursion for any input, at 65,536 parts at most.
  const double area = std::abs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                               static_cast<double>(c.position.x - a.position.x) * (b.position.y - a.position.y));
  if (area * extent <= kMaxBlitProduct || depth >= kMaxBlitSplits) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    return;
  }
  const auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
    // The sum is made in int, so it cannot overflow a byte, and halves round up: 10 and 11 give
    // 11.
    const auto half = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return SDL_Vertex{SDL_FPoint{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
                      SDL_Color{half(p.color.r, q.color.r), half(p.color.g, q.color.g), half(p.color.b, q.color.b),
                                half(p.color.a, q.color.a)},
                      SDL_FPoint{(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}};
  };
  // Three corner triangles and the middle one, all with the winding of the original. Parts that
  // share an edge use the same midpoint, so they meet without a gap.
  const SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
  SplitForBlit(a, ab, ca, extent, depth + 1, out);
  SplitForBlit(ab, b, bc, extent, depth + 1, out);
  SplitForBlit(ca, bc, c, extent, depth + 1, out);
  SplitForBlit(ab, bc, ca, extent, depth + 1, out);
}

void SdlRenderer::EndFrame() {
  if (!capturePath_.empty()) {
    // Clearing the path before saving makes one request give one attempt, even if writing fails.
    // The error is cleared too, because SavePng sets it only on failure. The save comes before
    // SDL_RenderPresent, after which the back buffer's contents can no longer be relied on.
    const std::string path = std::move(capturePath_);
    capturePath_.clear();
    captureError_.clear();
    SavePng(path, captureError_);
  }
  SDL_RenderPresent(renderer_);
}

Texture SdlRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
  // Pixels are expected in tightly packed rows of width * 4 bytes: 64x32 needs 8192. A shorter
  // span gives an empty Texture, and extra bytes are ignored. The casts come before the product so
  // that it is not computed in int.
  if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return {};
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (t == nullptr) return {};
  SDL_UpdateTexture(t, nullptr, rgba.data(), width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Ids count up instead of reusing freed ones, so a handle kept after DestroyTexture finds no
  // entry and its batch is skipped.
  const std::uint32_t id = nextTexture_++;
  textures_[id] = t;
  return Texture{id, width, height};
}

void SdlRenderer::DestroyTexture(Texture texture) {
  auto it = textures_.find(texture.id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

std::string SdlRenderer::name() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return {};
  return info.name;
}

void SdlRenderer::CaptureNextFrame(std::string path) {
  // A second request before the frame ends replaces the first.
  capturePath_ = std::move(path);
  captureError_.clear();
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) const {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (shot == nullptr) {
    error = SDL_GetError();
    return false;
  }
  // Reads the whole output into a surface of the same size and format. The PNG is written only if
  // that works, and the surface is freed either way.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace Engine
