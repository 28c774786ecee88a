#pragma once
// Where an object is: local position, rotation and scale under its parent's transform, and the
// world matrix that follows from them (cached; a change marks the node and its subtree dirty).
// Every GameObject has one as its first component, made with the object and never removed, so
// gameObject->transform() always answers and Ref<Transform> is a stable handle. The transform
// hierarchy is the object hierarchy: parent and children are the GameObject's, and sibling order
// (which draw and hit order follow) is the order of the parent's children.
#include <cstddef>
#include <string>

#include "Core/Script.h"
#include "Math/Vector.h"

namespace Engine {

class Transform : public Script<Transform> {
 public:
  Transform() = default;
  Transform(const Transform& other);

  // --- local pose ---
  const Vector3& localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(const Vector3& position);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(QuaternionFromEuler(degrees)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);

  // --- world pose ---
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }
  // The world scale as the product of the local scales (exact without skew).
  Vector3 lossyScale() const;

  const Matrix4x4& localToWorldMatrix() const;
  // Guarded: a zero scale axis maps to zero rather than infinity.
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

  // --- hierarchy ---
  // Null for a root.
  Transform* parent() const;
  // Moves the object under `parent` (the scene's root when null). With `worldPositionStays` the
  // world position, rotation and scale are kept (local values change); without, the local ones.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* GetChild(std::size_t index) const;
  // A direct child by name, or a path "A/B/C" of names; null when missing.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Sibling order among the parent's children (or the scene's roots).
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 protected:
  // The parent changed under this node (local values kept); the world matrix is stale.
  virtual void OnParentChanged() { MarkDirty(); }
  void MarkDirty() const;

 private:
  friend class GameObject;

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = glm::identity<Quaternion>();
  Vector3 localScale_{1.0f};
  mutable Matrix4x4 world_{1.0f};
  mutable bool dirty_ = true;
};

}  // namespace Engine
