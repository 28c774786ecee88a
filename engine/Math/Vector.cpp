/*
 * Converts between Euler angles and quaternions, and builds a node's matrix and its inverse. The
 * two functions of each pair rely on the same order of factors, so a change to one needs the
 * matching change in the other.
 */
#include "Math/Vector.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Quaternion QuaternionFromEuler(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& q) {
  // Inverse of qy * qx * qz: the matrix is Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(q);
  // This element is -sin(x). Rounding can push it just past 1, where asin would return NaN.
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 degrees, y and z turn about the same axis, so y stays 0 and z takes the whole
    // turn.
    z = std::atan2(-m[1][0], m[0][0]);
  }
  Vector3 deg = glm::degrees(Vector3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // -90 becomes 270; a rounding error such as -0.0001 would become 359.9999, which the next line
    // snaps to 0.
    if (deg[i] < 0.0f) deg[i] += 360.0f;
    if (deg[i] >= 359.9995f) deg[i] = 0.0f;
  }
  return deg;
}

Matrix4x4 TranslateRotateScale(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

Matrix4x4 InverseTranslateRotateScale(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Vector3 inv;
  for (int i = 0; i < 3; ++i) inv[i] = scale[i] == 0.0f ? 0.0f : 1.0f / scale[i];
  const glm::mat3 rt = glm::transpose(glm::mat3_cast(rotation));
  Matrix4x4 m(1.0f);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) m[c][r] = inv[r] * rt[c][r];
  }
  // The inverse undoes the translation first, so the position passes through the inverse rotation
  // and scale: unrotated, position 6 at scale 2 gives -3.
  const Vector3 t = -(glm::mat3(m) * position);
  m[3] = Vector4(t, 1.0f);
  return m;
}

}  // namespace Engine
