#pragma once
// The engine's vector, quaternion and matrix types: thin names over glm, so every subsystem
// speaks the same math. Positions are in world units (or canvas units under a canvas), y up;
// rotations are quaternions, Euler angles in degrees; matrices are column-major 4x4 affine.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Z-then-X-then-Y rotation from angles in degrees, as 2D content expects (z spins in the plane).
Quaternion QuaternionFromEuler(const Vector3& degrees);
Vector3 EulerFromQuaternion(const Quaternion& q);

// The translation * rotation * scale matrix of one node.
Matrix4x4 TranslateRotateScale(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
// Its inverse, with a zero scale axis mapped to zero instead of infinity, so a node scaled to
// nothing (a popup that grows from 0) never yields NaN.
Matrix4x4 InverseTranslateRotateScale(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace Engine
