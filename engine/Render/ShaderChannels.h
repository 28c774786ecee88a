#pragma once
// Texture channels beyond the first, as flags: the ones a canvas passes to its graphics'
// shaders. Its own header, so canvas settings name them without the shader and asset types.
namespace Engine {

enum class ShaderChannels : unsigned { None = 0, TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4 };
constexpr ShaderChannels operator|(ShaderChannels a, ShaderChannels b) {
  return static_cast<ShaderChannels>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr ShaderChannels operator&(ShaderChannels a, ShaderChannels b) {
  return static_cast<ShaderChannels>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasChannel(ShaderChannels set, ShaderChannels channel) { return (set & channel) == channel; }

}  // namespace Engine
