#pragma once
// What a graphic draws with beyond its mesh and texture: a shader and the values of its named
// properties (colours and ints), addressed by ids from PropertyToID. A graphic owns its
// material; copies are independent. Reading a property never set gives transparent black or 0.
// Main thread only, except PropertyToID, which may be called from anywhere (also while statics
// are made).
#include <map>
#include <memory>
#include <string_view>

#include "Math/Color.h"

namespace Engine {

class Shader;

class Material {
 public:
  // Throws std::invalid_argument for a null shader.
  explicit Material(std::shared_ptr<const Shader> shader);

  const Shader& shader() const { return *shader_; }

  // The same id for the same name for the life of the process; ids start at 1.
  static int PropertyToID(std::string_view name);

  void SetColor(int id, const Color& color) { colors_[id] = color; }
  Color GetColor(int id) const;
  void SetInt(int id, int value) { ints_[id] = value; }
  int GetInt(int id) const;
  bool HasProperty(int id) const { return colors_.count(id) != 0 || ints_.count(id) != 0; }

 private:
  std::shared_ptr<const Shader> shader_;
  std::map<int, Color> colors_;
  std::map<int, int> ints_;
};

}  // namespace Engine
