#pragma once
// Vectors with one coordinate replaced, for positions set one axis at a time.
#include "Math/Vector.h"

class VectorUtils {
 public:
  static Engine::Vector3 WithX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static Engine::Vector3 WithY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static Engine::Vector3 WithZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static Engine::Vector2 WithX2(Engine::Vector2 v, float x) { return {x, v.y}; }
  static Engine::Vector2 WithY2(Engine::Vector2 v, float y) { return {v.x, y}; }
};
