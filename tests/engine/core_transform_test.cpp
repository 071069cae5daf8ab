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

// Builds a chain of root, mid and leaf with a separate transform beside it, applies one change at
// a time, and checks both the change counters and the world values read back. Expected values come
// from walking the parents by hand, so they do not depend on what the transforms cache. The
// table-driven tests run their cases on one shared hierarchy, so each case starts from what the
// earlier ones left. Reads matter as much as changes here: they fill the caches and set the point
// from which the next change must show.
class TransformTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::GameObject::Create("Root")->transform();
        mid = engine::GameObject::Create("Mid")->transform();
        leaf = engine::GameObject::Create("Leaf")->transform();
        other = engine::GameObject::Create("Other")->transform();
        // The second argument false keeps the local values as they are, so the child shifts in the
        // world with its new parent.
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
            // The parent's scale applies first, then its rotation, then its position. Leaf's (1,
            // 1, 0) becomes (1, 3, 0) under mid's scale before mid turns and offsets it; another
            // order gives a different point.
            p = a->localRotation() * Vector3::Scale(p, a->localScale()) + a->localPosition();
        }
        return p;
    }
    static Quaternion WalkRotation(const Transform* t) {
        Quaternion q = t->localRotation();
        // Each parent multiplies from the left, so the outermost turn applies last. Mid's -45 and
        // root's 30 degrees about z leave -15.
        for (const Transform* a = t->parent(); a; a = a->parent()) q = a->localRotation() * q;
        return q;
    }
    static Vector3 WalkScale(const Transform* t) {
        Vector3 s = t->localScale();
        // Multiplies per axis and ignores rotation: mid's (1, 3, 1) and root's (2, 1, 1)
        // contribute (2, 3, 1).
        for (const Transform* a = t->parent(); a; a = a->parent()) s = Vector3::Scale(s, a->localScale());
        return s;
    }
    static void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }

public:
    // Public because the case lambdas and member pointers reach these through TransformTest
    // itself, which protected access would refuse from a derived test class.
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
             // Set in world space below rotated and scaled parents, so the local position has to
             // be worked back through them; Walk then rebuilds the world point from that local
             // value.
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
        // Taken right before the change, after the warming reads, so a difference can only come
        // from the change.
        const auto before = leaf->version();
        c.change(*this);
        EXPECT_NE(leaf->version(), before);
        ExpectNear(leaf->position(), Walk(leaf), "position");
        // The local origin maps to the matrix's translation, which checks the matrix path apart
        // from position().
        ExpectNear(leaf->TransformPoint({0, 0, 0}), Walk(leaf), "matrix");
        ExpectNear(leaf->lossyScale(), WalkScale(leaf), "scale");
        const Quaternion q = leaf->rotation();
        const Quaternion w = WalkRotation(leaf);
        // A quaternion and its negation are the same rotation, so the sign of the dot product is
        // dropped; equal unit quaternions then give 1.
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
    // Changes in leaf must show in its own version but not in mid's, since version() follows what
    // moves an object, not what happens below it.
    leaf->SetLocalPosition({2, 2, 0}); // a child's change does not move its parent
    EXPECT_EQ(mid->version(), midVersion);
    EXPECT_NE(leaf->version(), leafVersion);
}

} // namespace

// subtreeVersion(): which transforms see a change at or below them, and which do not.
TEST_F(TransformTest, ASubtreeVersionMovesWithEveryChangeAtOrBelowItOnly) {
    struct Case {
        const char* what;
        std::function<void(TransformTest&)> change;
        // Pointers to members, so the table can name transforms without holding them; they are
        // resolved against the fixture at each read. A transform in neither list is left unchecked
        // for that case.
        std::vector<Transform* TransformTest::*> moved, kept;
    };
    using T = TransformTest;
    // The order carries meaning. Once leaf hangs under other, destroying it must touch other and
    // leave mid and root alone. That case comes last and does not list leaf, whose pointer is no
    // longer valid afterwards.
    const std::vector<Case> cases = {
        {"leaf moved", [](T& t) { t.leaf->SetLocalPosition({4, 0, 0}); }, {&T::leaf, &T::mid, &T::root}, {&T::other}},
        {"leaf moved again", [](T& t) { t.leaf->SetLocalPosition({5, 0, 0}); }, {&T::leaf, &T::mid, &T::root},
         {&T::other}},
        {"root moved (moves all below)", [](T& t) { t.root->SetPosition({1, 1, 0}); },
         {&T::root, &T::mid, &T::leaf}, {&T::other}},
        {"other moved", [](T& t) { t.other->SetLocalScale({2, 2, 2}); }, {&T::other}, {&T::root, &T::mid, &T::leaf}},
        {"mid deactivated", [](T& t) { t.mid->gameObject()->SetActive(false); }, {&T::mid, &T::root},
         {&T::other}},
        {"mid activated", [](T& t) { t.mid->gameObject()->SetActive(true); }, {&T::mid, &T::root}, {&T::other}},
        {"child made under leaf",
         [](T& t) { engine::GameObject::Create("New")->transform()->SetParent(t.leaf, false); },
         {&T::leaf, &T::mid, &T::root}, {&T::other}},
        {"leaf's content noted", [](T& t) { t.leaf->NoteSubtreeChanged(); }, {&T::leaf, &T::mid, &T::root},
         {&T::other}},
        {"leaf moved to other", [](T& t) { t.leaf->SetParent(t.other, false); }, {&T::other, &T::mid, &T::root},
         {}},
        {"leaf destroyed", [](T& t) { engine::DestroyImmediate(t.leaf->gameObject()); }, {&T::other},
         {&T::mid, &T::root}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint64_t> movedBefore, keptBefore;
        // These reads also arm the next change: a chain is stamped once per read, so "leaf moved
        // again" shows up only because the versions were read in between.
        for (auto m : c.moved) movedBefore.push_back((this->*m)->subtreeVersion());
        for (auto m : c.kept) keptBefore.push_back((this->*m)->subtreeVersion());
        c.change(*this);
        for (std::size_t i = 0; i < c.moved.size(); ++i) EXPECT_NE((this->*c.moved[i])->subtreeVersion(), movedBefore[i]);
        for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ((this->*c.kept[i])->subtreeVersion(), keptBefore[i]);
    }
}

// A change stamps its chain once per read; an object moved right after such a change
// holds the stamp already, and its new ancestors must still see it come.
TEST_F(TransformTest, AnObjectMovedRightAfterAChangeStillMovesItsNewAncestors) {
    const auto otherBefore = other->subtreeVersion();
    const auto rootBefore = root->subtreeVersion();
    leaf->SetLocalPosition({3, 0, 0}); // stamps leaf, mid and root; nothing read since
    root->SetLocalPosition({0, 0, 0});
    // Takes leaf along. Both the chain that loses mid and the one that gains it have to show a
    // change.
    mid->SetParent(other, false);
    EXPECT_NE(other->subtreeVersion(), otherBefore);
    EXPECT_NE(root->subtreeVersion(), rootBefore);
    // Read again so that the next change counts as new; leaf's move must now reach other by way of
    // mid.
    const auto otherAfter = other->subtreeVersion();
    leaf->SetLocalPosition({4, 0, 0});
    EXPECT_NE(other->subtreeVersion(), otherAfter);
}
