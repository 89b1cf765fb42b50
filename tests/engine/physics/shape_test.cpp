// Narrow phase and placement: which shapes overlap, and where a collider sits in the world.
#include <gtest/gtest.h>

#include "engine/physics/world_shape.h"
#include "tests/engine/physics/physics_fixture.h"

using engine::Vec2;
using engine::WorldShape;

namespace {
// Checks where shapes meet and where colliders land in the world. A table of shape pairs goes
// through one parameterised test that asks the overlap question in both orders, while a plain test
// covers point containment and bounds. The fixture-based tests then build real objects and compare
// the resulting world shape, or the point query, with positions worked out by hand. Shape angles
// are radians, but a transform's rotation is degrees.
constexpr float kDeg45 = 0.785398163f;
}

struct OverlapCase {
  // Becomes the suffix of the generated test name, so it must be unique in the table and hold only
  // characters GoogleTest accepts there.
  const char* name;
  WorldShape a, b;
  bool overlaps;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, MatchesTheGeometry) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(engine::Overlaps(c.a, c.b), c.overlaps);
  // Asked again with the sides swapped, because a box against a circle must give the same answer
  // whichever comes first.
  EXPECT_EQ(engine::Overlaps(c.b, c.a), c.overlaps);
}

// Touching counts as no overlap: two unit circles 2 apart are expected false. A 0.5 half-extent
// box turned 45 degrees reaches 0.707 from its centre, so its tip lies at 0.893 from x = 1.6 and
// at 1.093 from x = 1.8, either side of the edge at 1. The circles near the corner sit 0.707 from
// it, which radius 0.8 covers and 0.7 does not.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(
        OverlapCase{"BoxesOverlap", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Box({1.9f, 0.5f}, {1, 1}), true},
        OverlapCase{"BoxesTouchAlongAnEdge", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Box({2, 0}, {1, 1}), false},
        OverlapCase{"BoxesApart", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Box({0, 2.5f}, {1, 1}), false},
        OverlapCase{"DiamondTipInside", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Box({1.6f, 0}, {0.5f, 0.5f}, kDeg45), true},
        OverlapCase{"DiamondTipOutside", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Box({1.8f, 0}, {0.5f, 0.5f}, kDeg45), false},
        // Bounds overlap, shapes do not: a thin bar across the box's corner, just clear of it.
        OverlapCase{"BarClearOfTheCorner", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Box({1.2f, 1.2f}, {1, 0.1f}, -kDeg45), false},
        OverlapCase{"BarOverTheCorner", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Box({1.1f, 1.1f}, {1, 0.2f}, -kDeg45), true},
        OverlapCase{"CircleOverTheCorner", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Circle({1.5f, 1.5f}, 0.8f), true},
        OverlapCase{"CircleClearOfTheCorner", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Circle({1.5f, 1.5f}, 0.7f), false},
        OverlapCase{"CircleInsideTheBox", WorldShape::Box({0, 0}, {1, 1}),
                    WorldShape::Circle({0.2f, 0}, 0.1f), true},
        OverlapCase{"CircleByARotatedBox", WorldShape::Box({0, 0}, {1, 1}, kDeg45),
                    WorldShape::Circle({1.5f, 0}, 0.2f), true},
        OverlapCase{"CircleBeyondARotatedBox", WorldShape::Box({0, 0}, {1, 1}, kDeg45),
                    WorldShape::Circle({1.5f, 1.5f}, 0.2f), false},
        OverlapCase{"CirclesOverlap", WorldShape::Circle({0, 0}, 1),
                    WorldShape::Circle({1.5f, 0}, 1), true},
        OverlapCase{"CirclesTouch", WorldShape::Circle({0, 0}, 1), WorldShape::Circle({2, 0}, 1),
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldShapeTest, ContainsCountsTheBoundaryAndBoundsCoverARotatedBox) {
  auto box = WorldShape::Box({1, 1}, {1, 0.5f});
  // The exact corner, centre (1, 1) plus half extents (1, 0.5), is inside here, unlike an edge
  // touch in the overlap table.
  EXPECT_TRUE(box.Contains({2, 1.5f}));
  EXPECT_FALSE(box.Contains({2.01f, 1}));
  auto diamond = WorldShape::Box({0, 0}, {1, 1}, kDeg45);
  engine::Rect b = diamond.Bounds();
  EXPECT_NEAR(b.width, 2.828f, 1e-3);
  EXPECT_NEAR(b.x, -1.414f, 1e-3);
  EXPECT_TRUE(WorldShape::Circle({0, 0}, 1).Contains({0, 1}));
}

TEST_F(PhysicsTest, ColliderFollowsItsObjectsWorldPositionRotationAndScale) {
  auto* parent = engine::GameObject::Create("Parent");
  parent->GetTransform().localPosition = {10, 0};
  parent->GetTransform().localScale = {2, 2};
  auto* child = engine::GameObject::Create("Child", parent);
  child->GetTransform().localPosition = {1, 0};  // world (12, 0)
  auto* box = child->AddComponent<engine::BoxCollider2D>();
  box->size = {1, 0.5f};
  box->offset = {0, 1};  // two world units up at scale 2

  // The size is a full width, so 1 at scale 2 gives a half extent of 1, and the offset is scaled
  // along with it.
  WorldShape s = box->GetWorldShape();
  EXPECT_NEAR(s.center.x, 12, 1e-5);
  EXPECT_NEAR(s.center.y, 2, 1e-5);
  EXPECT_NEAR(s.halfExtents.x, 1, 1e-5);
  EXPECT_NEAR(s.halfExtents.y, 0.5f, 1e-5);

  parent->GetTransform().localRotation = 90;  // child swings to (10, 2), the offset points left
  s = box->GetWorldShape();
  EXPECT_NEAR(s.center.x, 8, 1e-4);
  EXPECT_NEAR(s.center.y, 2, 1e-4);
  EXPECT_NEAR(s.angle, 1.5707963f, 1e-5);

  auto* circle = child->AddComponent<engine::CircleCollider2D>();
  child->GetTransform().localScale = {0.5f, -1.5f};
  EXPECT_NEAR(circle->GetWorldShape().radius, 0.5f * 3, 1e-5);  // the larger scale, as a size
}

TEST_F(PhysicsTest, OverlapPointFindsEnabledCollidersIncludingTriggers) {
  // A spans x from -0.5 to 0.5 and B from 0 to 1, so -0.4 hits A alone and 0.2 hits both. No step
  // runs in this test: queries must see new and disabled colliders at once.
  auto* a = Block("A", {0, 0});
  auto* b = Block("B", {0.5f, 0});
  EXPECT_EQ(engine::Physics2D::OverlapPoint({-0.4f, 0}), a->GetComponent<engine::Collider2D>());
  EXPECT_EQ(engine::Physics2D::OverlapPointAll({0.2f, 0}).size(), 2u);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({5, 5}), nullptr);
  a->GetComponent<engine::Collider2D>()->SetEnabled(false);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0.2f, 0}), b->GetComponent<engine::Collider2D>());
  EXPECT_EQ(engine::Physics2D::OverlapPoint({-0.4f, 0}), nullptr);
}
