/*
 * Derives world poses from local ones by walking up the parent chain, read from the owning
 * GameObjects on each step. Local setters store a value and mark the subtree dirty;
 * localToWorldMatrix rebuilds its cached matrix on the next read, while the inverse matrix, world
 * rotation and lossy scale are computed on every call. World setters convert into the parent's
 * space and go through the local setters.
 */
#include "Core/Transform.h"

#include "Core/GameObject.h"

namespace Engine {

// Leaves out the cached matrix: the copy starts dirty, so its first read computes the matrix under
// its own parent.
Transform::Transform(const Transform& other)
    : Script(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkDirty() const {
  // A dirty node's subtree is dirty already: a node is only cleaned after its parent.
  if (dirty_) return;
  dirty_ = true;
  const GameObject* go = gameObject();
  if (go == nullptr) return;
  for (std::size_t i = 0; i < go->childCount(); ++i) go->GetChild(i)->transform()->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    const Matrix4x4 local = TranslateRotateScale(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    // The recursive call cleans the ancestors before this node, which is what lets MarkDirty stop
    // at a node that is already dirty.
    world_ = p != nullptr ? p->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

// The inverse of parent * local is inverse(local) * inverse(parent), so each ancestor's inverse is
// multiplied on the right while walking up.
Matrix4x4 Transform::worldToLocalMatrix() const {
  Matrix4x4 m = InverseTranslateRotateScale(localPosition_, localRotation_, localScale_);
  for (const Transform* p = parent(); p != nullptr; p = p->parent()) {
    m = m * InverseTranslateRotateScale(p->localPosition_, p->localRotation_, p->localScale_);
  }
  return m;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& position) {
  const Transform* p = parent();
  // The setter is virtual, so a derived transform that overrides it also sees world moves.
  SetLocalPosition(p != nullptr ? p->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* p = parent(); p != nullptr; p = p->parent()) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const Quaternion& rotation) {
  const Transform* p = parent();
  // Solves parent * local = rotation for local: under a parent turned 90 degrees about z, a world
  // turn of 120 about z is stored as 30.
  SetLocalRotation(p != nullptr ? glm::inverse(p->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent(); p != nullptr; p = p->parent()) s *= p->localScale_;
  return s;
}

Transform* Transform::parent() const {
  const GameObject* go = gameObject();
  return go != nullptr && go->parent() != nullptr ? go->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (go == nullptr) return;
  // The world pose must be read before the move; afterwards it would be computed through the new
  // parent.
  const Vector3 position = this->position();
  const Quaternion rotation = this->rotation();
  const Vector3 scale = lossyScale();
  go->SetParent(parent != nullptr ? parent->gameObject() : nullptr);
  // If the object did not end up under the requested parent, its local values are left alone.
  if (!worldPositionStays || this->parent() != parent) return;
  Vector3 local = scale;
  if (parent != nullptr) {
    const Vector3 ps = parent->lossyScale();
    // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be divided
    // by, so the world value is stored as it is.
    for (int i = 0; i < 3; ++i) local[i] = ps[i] == 0.0f ? scale[i] : scale[i] / ps[i];
  }
  // Written without marking; the SetRotation call below marks the subtree dirty.
  localScale_ = local;
  SetRotation(rotation);
  SetPosition(position);
}

std::size_t Transform::childCount() const { return gameObject() != nullptr ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(std::size_t index) const {
  GameObject* child = gameObject() != nullptr ? gameObject()->GetChild(index) : nullptr;
  return child != nullptr ? child->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* node = this;
  std::size_t start = 0;
  // For "A/B" the first pass looks up "A" and moves start to 2, the second finds no slash and
  // returns "B". After a trailing slash start equals the size, which substr still accepts, and an
  // empty name is looked up.
  while (node != nullptr && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    GameObject* child = node->gameObject()->FindChild(name);
    if (child == nullptr) return nullptr;
    node = child->transform();
    if (slash == std::string::npos) return const_cast<Transform*>(node);
    start = slash + 1;
  }
  return nullptr;
}

// The walk starts at this node, so a transform counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

std::size_t Transform::GetSiblingIndex() const { return gameObject() != nullptr ? gameObject()->siblingIndex() : 0; }

void Transform::SetSiblingIndex(std::size_t index) {
  if (gameObject() != nullptr) gameObject()->MoveToSiblingIndex(index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

}  // namespace Engine
