/*
 * Hands out process-wide ids for property names and looks up a material's values by them, with
 * defaults for missing ids.
 */
#include "Render/Material.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
  if (!shader_) throw std::invalid_argument("a material needs a shader");
}

int Material::PropertyToID(std::string_view name) {
  // Local statics are built on the first call, so other statics' initialisers can use them.
  static std::mutex lock;
  static std::map<std::string, int, std::less<>> ids;
  const std::scoped_lock guard(lock);
  auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  // Names are never erased, so size + 1 is unused.
  const int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

Color Material::GetColor(int id) const {
  auto it = colors_.find(id);
  return it != colors_.end() ? it->second : Colors::Clear;
}

int Material::GetInt(int id) const {
  auto it = ints_.find(id);
  return it != ints_.end() ? it->second : 0;
}

}  // namespace Engine
