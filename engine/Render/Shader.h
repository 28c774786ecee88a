#pragma once
// A shader, as an asset kind. The back ends draw plain textured triangles and run no GPU
// programs, so a shader is a built-in CPU program: given a graphic's triangles (local space,
// with their texture channels) and its material, it writes the triangles to draw in their
// place, which the canvas then batches like any mesh. Programs are registered by address
// (RegisterBuiltIn, main thread, before the load) and loaded through AssetStore like any asset:
// the load completes in the async-completions phase and fails for an address with no program.
// A shader is immutable and shared by the materials made from it.
#include <functional>
#include <string>

#include "Assets/AssetLoader.h"
#include "Render/Mesh.h"
#include "Render/ShaderChannels.h"

namespace Engine {

class Material;

// What a program reads. The references are valid during the call only.
struct ShaderInput {
  const Mesh& mesh;
  const Material& material;
  ShaderChannels channels = ShaderChannels::None;  // those passed; the others read as zeros

  // Texture channel 1, 2 or 3 of a vertex, as the program sees it.
  Vector4 TexCoord(int channel, int vertex) const;
};

// Fills `out` (it comes empty) with the triangles to draw, in the input's space.
using ShaderProgram = std::function<void(const ShaderInput& input, Mesh& out)>;

class Shader {
 public:
  Shader(std::string name, ShaderProgram program);

  const std::string& name() const { return name_; }
  void Run(const ShaderInput& input, Mesh& out) const;

  // Makes `program` the shader loaded from `address` (its name is the address); registering
  // an address again replaces the program for later loads.
  static void RegisterBuiltIn(const std::string& address, ShaderProgram program);
  static bool IsBuiltIn(const std::string& address);
  static AssetLoader<Shader> DefaultLoader();

 private:
  std::string name_;
  ShaderProgram program_;
};

}  // namespace Engine
