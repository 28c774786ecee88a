/*
 * Checks the transform tree: world poses computed through parents, reparenting, sibling order,
 * path lookup, and the transform's place as a component of its object. Most tests set local values
 * on a small hierarchy and compare the world values read back, or set a world position and compare
 * the local one. The expected numbers follow from applying scale, then rotation, then translation
 * at each parent.
 */
#include "Core/Transform.h"

#include <cmath>

#include "Core/GameObject.h"
#include "ViewTestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

class TransformTest : public ViewTest {};

TEST_F(TransformTest, WorldPoseThroughARotatedScaledParentAndItsRoundTrip) {
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* child = GameObject::Create("child", parent->gameObject())->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  child->SetLocalPosition({1, 0, 0});
  child->SetLocalScale({3, 0.5f, 1});

  // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by
  // 10 to (10, 2). The scales multiply per axis: 2 * 3 = 6 and 2 * 0.5 = 1.
  ExpectNear(child->position(), {10, 2, 0});
  ExpectNear(child->lossyScale(), {6, 1, 1});
  EXPECT_NEAR(child->eulerAngles().z, 90.0f, 1e-3f);
  ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, -2, 0})), {0.5f, -2, 0});

  // The cached matrices below a moved node follow it, down to a grandchild.
  Transform* grandchild = GameObject::Create("grandchild", child->gameObject())->transform();
  // This read comes before the parent moves, so a matrix cached here and not marked stale would
  // fail the check after the move.
  ExpectNear(grandchild->position(), {10, 2, 0});
  parent->SetLocalPosition({0, 0, 0});
  ExpectNear(child->position(), {0, 2, 0});
  ExpectNear(grandchild->position(), {0, 2, 0});
  // Setting a world position runs the parent's inverse: (5, 5) turned back by 90 degrees is (5,
  // -5), and halved it is (2.5, -2.5).
  child->SetPosition({5, 5, 0});
  ExpectNear(child->position(), {5, 5, 0});
  ExpectNear(child->localPosition(), {2.5f, -2.5f, 0});
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct ReparentCase {
  const char* name;
  bool worldPositionStays;
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsTheWorldPoseOrTheLocalOne) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  Transform* node = GameObject::Create("node", a->gameObject())->transform();
  a->SetLocalPosition({3, 4, 0});
  b->SetLocalPosition({-1, 2, 0});
  b->SetLocalEulerAngles({0, 0, 30});
  b->SetLocalScale({2, 2, 1});
  node->SetLocalPosition({1, 1, 0});
  // Read before the reparenting, since both poses are the reference for it; the world position is
  // (3, 4) + (1, 1) = (4, 5).
  const Vector3 world = node->position();
  const Vector3 local = node->localPosition();

  node->SetParent(b, GetParam().worldPositionStays);

  EXPECT_EQ(node->parent(), b);
  EXPECT_EQ(node->gameObject()->parent(), b->gameObject());
  if (GetParam().worldPositionStays) {
    ExpectNear(node->position(), world);
    // The new parent scales by 2 and turns by 30 degrees, so an unchanged world pose needs a local
    // scale of 0.5 and a local turn of -30 degrees.
    ExpectNear(node->lossyScale(), {1, 1, 1});
    EXPECT_NEAR(node->eulerAngles().z, 0.0f, 1e-3f);
  } else {
    ExpectNear(node->localPosition(), local);
    // The local (1, 1) is now scaled and turned by the new parent, which lands it near (-0.27,
    // 4.73) instead of (4, 5).
    ExpectNear(node->position(), b->TransformPoint(local));
  }
  // To the root, the world position is the local one.
  node->SetParent(nullptr);
  EXPECT_EQ(node->parent(), nullptr);
  ExpectNear(node->localPosition(), node->position());
}

INSTANTIATE_TEST_SUITE_P(Flags, ReparentTest,
                         ::testing::Values(ReparentCase{"WorldStays", true}, ReparentCase{"LocalStays", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scale of 0 has no inverse, so the three operations that need one are tried: mapping a point
// back, setting a world position, and leaving the parent with the world pose kept. Results must be
// finite, which rules out infinity as well as NaN.
TEST_F(TransformTest, AZeroScaleNeverYieldsNaN) {
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* child = GameObject::Create("child", parent->gameObject())->transform();
  for (const Vector3& scale : {Vector3(1, 1, 0), Vector3(0, 0, 1), Vector3(0, 0, 0)}) {
    // Packs the scale into one number for failure messages: (1, 1, 0) reads 11 and (0, 0, 1) reads
    // 100.
    SCOPED_TRACE(scale.x + scale.y * 10 + scale.z * 100);
    parent->SetLocalScale(scale);
    const Vector3 back = parent->InverseTransformPoint({3, 4, 5});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(back[i]));
    child->SetPosition({7, 8, 0});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(child->localPosition()[i]));
    child->SetParent(nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(child->localScale()[i]));
    // Passing false keeps the local values, so the child returns for the next round without
    // dividing by the parent's zero scale.
    child->SetParent(parent, false);
  }
  // With only z flat, x and y still resolve exactly.
  parent->SetLocalScale({2, 2, 0});
  child->SetPosition({6, 8, 0});
  ExpectNear(child->localPosition(), {3, 4, 0});
}

TEST_F(TransformTest, SiblingOrderMovesChildrenAndRoots) {
  GameObject* parent = GameObject::Create("parent");
  Transform* a = GameObject::Create("a", parent)->transform();
  Transform* b = GameObject::Create("b", parent)->transform();
  Transform* c = GameObject::Create("c", parent)->transform();
  auto order = [&] {
    std::string s;
    for (std::size_t i = 0; i < parent->childCount(); ++i) s += parent->GetChild(i)->name();
    return s;
  };
  c->SetAsFirstSibling();
  EXPECT_EQ(order(), "cab");
  c->SetAsLastSibling();
  EXPECT_EQ(order(), "abc");
  // The index counts after the node is taken out: "abc" without a is "bc", and a put in at 1 gives
  // "bac".
  a->SetSiblingIndex(1);
  EXPECT_EQ(order(), "bac");
  EXPECT_EQ(a->GetSiblingIndex(), 1u);
  // An index past the end is clamped, so b becomes the last child.
  b->SetSiblingIndex(99);
  EXPECT_EQ(order(), "acb");

  Transform* other = GameObject::Create("other")->transform();
  // Roots are ordered among themselves like children; the parent, created first, moves from 0 to
  // 1.
  other->SetAsFirstSibling();
  EXPECT_EQ(other->GetSiblingIndex(), 0u);
  EXPECT_EQ(parent->transform()->GetSiblingIndex(), 1u);
}

TEST_F(TransformTest, IsTheFirstComponentForGoodAndClonesWithItsObject) {
  GameObject* go = GameObject::Create("node");
  Engine::Ref<Transform> handle = go->transform();
  ASSERT_TRUE(handle);
  EXPECT_EQ(go->GetComponentAt(0), handle.Get());
  EXPECT_EQ(go->GetComponent<Transform>(), handle.Get());

  // Destroying a transform on its own is refused with a logged error, and the handle stays valid
  // after the frame in which destruction would have happened.
  Engine::Object::Destroy(handle.Get());
  Frames(1);
  EXPECT_TRUE(handle);
  EXPECT_EQ(Count(Engine::LogType::Error), 1);

  handle->SetLocalPosition({1, 2, 3});
  // Adding a RectTransform replaces the plain Transform rather than standing beside it, hence the
  // component count of 1 on the cloned child below.
  GameObject::Create("child", go)->AddComponent<Engine::RectTransform>();
  GameObject* clone = Engine::Object::Instantiate(go);
  EXPECT_EQ(clone->componentCount(), 1u);
  ExpectNear(clone->transform()->localPosition(), {1, 2, 3});
  EXPECT_NE(clone->transform(), go->transform());
  EXPECT_NE(dynamic_cast<Engine::RectTransform*>(clone->GetChild(0)->transform()), nullptr);
  EXPECT_EQ(clone->GetChild(0)->componentCount(), 1u);

  Engine::Object::Destroy(go);
  Frames(1);
  // Destroying the whole object does take its transform along, and the handle then tests false.
  EXPECT_FALSE(handle);
}

TEST_F(TransformTest, FindsByPath) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", a);
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  EXPECT_EQ(root->transform()->Find("a"), a->transform());
  EXPECT_EQ(root->transform()->Find("a/x"), nullptr);
  // b is a grandchild of root, so any depth counts, not just direct children.
  EXPECT_TRUE(b->transform()->IsChildOf(root->transform()));
  EXPECT_FALSE(root->transform()->IsChildOf(b->transform()));
}

}  // namespace
}  // namespace EngineTests
