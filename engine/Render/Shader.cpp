/*
 * Keeps CPU shader programs in one table by address and makes shaders from it. RegisterBuiltIn
 * fills the table, the loader looks an address up and gives its program to a new Shader, and Run
 * calls that program.
 */
#include "Render/Shader.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

std::map<std::string, ShaderProgram>& BuiltIns() {
  static std::map<std::string, ShaderProgram> programs;
  return programs;
}

// Channel 3 gives 1u << 2 = 4, which is TexCoord3; a channel outside 1 to 3 gives None.
ShaderChannels ChannelFlag(int channel) {
  return channel >= 1 && channel <= 3 ? static_cast<ShaderChannels>(1u << (channel - 1)) : ShaderChannels::None;
}

}  // namespace

Vector4 ShaderInput::TexCoord(int channel, int vertex) const {
  const ShaderChannels flag = ChannelFlag(channel);
  // None needs its own test: HasChannel is true for it with any set, since (set & 0) == 0.
  if (flag == ShaderChannels::None || !HasChannel(channels, flag)) return Vector4(0.0f);
  return mesh.TexCoord(channel, vertex);
}

Shader::Shader(std::string name, ShaderProgram program) : name_(std::move(name)), program_(std::move(program)) {
  if (!program_) throw std::invalid_argument("a shader needs a program");
}

void Shader::Run(const ShaderInput& input, Mesh& out) const { program_(input, out); }

void Shader::RegisterBuiltIn(const std::string& address, ShaderProgram program) {
  BuiltIns()[address] = std::move(program);
}

bool Shader::IsBuiltIn(const std::string& address) { return BuiltIns().count(address) != 0; }

AssetLoader<Shader> Shader::DefaultLoader() {
  // On the main thread, where the programs are registered.
  return {[](const std::string& address) -> std::shared_ptr<const Shader> {
            auto it = BuiltIns().find(address);
            if (it == BuiltIns().end()) throw std::runtime_error("no built-in shader has this address");
            // The shader gets a copy of the program, so registering the address again leaves it
            // unchanged.
            return std::make_shared<const Shader>(address, it->second);
          },
          true};
}

}  // namespace Engine
