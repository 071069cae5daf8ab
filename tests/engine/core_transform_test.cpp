// Transform's change version and its cached world values: every change that can move
// an object in the world moves its version on and refreshes what it reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class TransformTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::GameObject::Create("Root")->transform();
        mid = engine::GameObject::Create("Mid")->transform();
        leaf = engine::GameObject::Create("Leaf")->transform();
        other = engine::GameObject::Create("Other")->transform();
        mid->SetParent(root, false);
        leaf->SetParent(mid, false);
        // Rotated parents with uneven scale: the case where a shortcut goes wrong.
        root->SetLocalPosition({1, 2, 0});
        root->SetLocalRotation(Quaternion::Euler({0, 0, 30}));
        root->SetLocalScale({2, 1, 1});
        mid->SetLocalPosition({0, 3, 0});
        mid->SetLocalRotation(Quaternion::Euler({0, 0, -45}));
        mid->SetLocalScale({1, 3, 1});
        leaf->SetLocalPosition({1, 1, 0});
    }

    // The world position by walking the chain, with nothing cached.
    static Vector3 Walk(const Transform* t) {
        Vector3 p = t->localPosition();
        for (const Transform* a = t->parent(); a; a = a->parent()) {
            p = a->localRotation() * Vector3::Scale(p, a->localScale()) + a->localPosition();
        }
        return p;
    }
    static Quaternion WalkRotation(const Transform* t) {
        Quaternion q = t->localRotation();
        for (const Transform* a = t->parent(); a; a = a->parent()) q = a->localRotation() * q;
        return q;
    }
    static Vector3 WalkScale(const Transform* t) {
        Vector3 s = t->localScale();
        for (const Transform* a = t->parent(); a; a = a->parent()) s = Vector3::Scale(s, a->localScale());
        return s;
    }
    static void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }

public:
    Transform* root = nullptr;
    Transform* mid = nullptr;
    Transform* leaf = nullptr;
    Transform* other = nullptr;
};

TEST_F(TransformTest, EveryChangeAboveMovesTheVersionAndRefreshesTheWorldValues) {
    struct Case {
        const char* what;
        std::function<void(TransformTest&)> change;
    };
    const std::vector<Case> cases = {
        {"own local position",
         [](TransformTest& t) {
             t.leaf->SetLocalPosition({4, -1, 0});
         }},
        {"own world position",
         [](TransformTest& t) {
             t.leaf->SetPosition({-3, 5, 0});
         }},
        {"parent's rotation",
         [](TransformTest& t) {
             t.mid->SetLocalRotation(Quaternion::Euler({0, 0, 80}));
         }},
        {"grandparent's scale",
         [](TransformTest& t) {
             t.root->SetLocalScale({0.5f, 2, 1});
         }},
        {"grandparent's world position",
         [](TransformTest& t) {
             t.root->SetPosition({7, 7, 0});
         }},
        {"grandparent translated",
         [](TransformTest& t) {
             t.root->Translate({1, 0, 0}, engine::Space::World);
         }},
        {"parent rotated",
         [](TransformTest& t) {
             t.mid->Rotate({0, 0, 10});
         }},
        {"re-parented keeping local", [](TransformTest& t) { t.mid->SetParent(t.other, false); }},
        {"copied locals", [](TransformTest& t) { t.mid->CopyLocalFrom(*t.root); }},
        {"re-parented to the root", [](TransformTest& t) { t.leaf->SetParent(nullptr, false); }},
    };
    // In this order: each case changes what the leaf hangs under at that point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read first, so the cache is warm when the change comes.
        ExpectNear(leaf->position(), Walk(leaf), "before");
        (void)leaf->localToWorldMatrix();
        (void)leaf->rotation();
        (void)leaf->lossyScale();
        const auto before = leaf->version();
        c.change(*this);
        EXPECT_NE(leaf->version(), before);
        ExpectNear(leaf->position(), Walk(leaf), "position");
        ExpectNear(leaf->TransformPoint({0, 0, 0}), Walk(leaf), "matrix");
        ExpectNear(leaf->lossyScale(), WalkScale(leaf), "scale");
        const Quaternion q = leaf->rotation();
        const Quaternion w = WalkRotation(leaf);
        EXPECT_NEAR(std::abs(Quaternion::Dot(q, w)), 1.0f, 1e-5f);
    }
}

TEST_F(TransformTest, ReadsAndUnrelatedChangesLeaveTheVersion) {
    const auto leafVersion = leaf->version();
    const auto midVersion = mid->version();
    (void)leaf->position();
    (void)leaf->rotation();
    (void)leaf->lossyScale();
    (void)leaf->localToWorldMatrix();
    other->SetLocalPosition({9, 9, 9});
    leaf->SetLocalPosition({2, 2, 0}); // a child's change does not move its parent
    EXPECT_EQ(mid->version(), midVersion);
    EXPECT_NE(leaf->version(), leafVersion);
}

} // namespace
