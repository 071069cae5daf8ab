// Hierarchy helpers on real scene trees: paths, lookups that reach inactive
// objects, creation by path, filtered destroys and placement changes that keep
// children where they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/scene/TransformUtils.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Tolvane::TransformUtils;

namespace {

// Compares each axis by itself and lets the test go on after a mismatch. Angles are treated as
// plain numbers, so 359.9 does not match 0.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class TransformUtilsTest : public engine::testing::EngineFixture {
protected:
    // Without a parent the object stays at the top level, where its name can start a path.
    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Goes through GetAllChildrenTF, so it shows the children that the helpers list, in that order
    // and with equal names repeated.
    std::vector<std::string> ChildNames(const Transform* tf) {
        std::vector<std::string> names;
        for (Transform* c : TransformUtils::GetAllChildrenTF(tf)) names.push_back(c->gameObject()->name);
        return names;
    }
};

TEST_F(TransformUtilsTest, PathTextsWithSeparatorsAndRoots) {
    GameObject* root = Make("Root");
    GameObject* panel = Make("Panel", root);
    GameObject* button = Make("Button", panel);
    // Without a root argument the path begins with the topmost object. With one, that root is left
    // out: Button below Root gives "Panel/Button".
    EXPECT_EQ(TransformUtils::ToPath(root->transform()), "Root");
    EXPECT_EQ(TransformUtils::ToPath(button->transform()), "Root/Panel/Button");
    EXPECT_EQ(TransformUtils::ToPath(panel->transform(), "."), "Root.Panel");
    // The cast gives the null a definite pointer type for the overloads.
    EXPECT_EQ(TransformUtils::ToPath(static_cast<Transform*>(nullptr)), "");
    // A transform measured from itself gives an empty text, the same answer as for a null
    // transform, so a caller cannot tell the two apart by the result.
    EXPECT_EQ(TransformUtils::ToPath(root->transform(), root->transform()), "");
    EXPECT_EQ(TransformUtils::ToPath(panel->transform(), root->transform()), "Panel");
    EXPECT_EQ(TransformUtils::ToPath(button->transform(), root->transform(), "."), "Panel.Button");
    // A root that is not an ancestor gives the full path.
    EXPECT_EQ(TransformUtils::ToPath(root->transform(), button->transform()), "Root");
}

TEST_F(TransformUtilsTest, PathLookupReachesInactiveObjectsAndCutsTrailingBlanks) {
    GameObject* root = Make("Root");
    GameObject* panel = Make("Panel", root);
    GameObject* button = Make("Button", panel);
    // Switching off the root makes the whole branch inactive, so every successful row below has to
    // be found without the global find.
    root->SetActive(false);
    struct Case {
        const char* path;
        GameObject* expected;
    } cases[] = {
        {"Root/Panel/Button", button}, // the global find misses inactive objects, the root list does not
        {"Root", root},
        {"Root/Panel   ", panel}, // trailing blanks of a longer path are cut
        {"Root /Panel", nullptr}, // but not those of the first part
        {"Root   ", nullptr},     // nor of a one-part path
        {"Nowhere/Panel", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // A failed lookup returns null, so the result is tested before its object is read.
        Transform* found = TransformUtils::GetTransformByPath(c.path);
        EXPECT_EQ(found ? found->gameObject() : nullptr, c.expected) << "'" << c.path << "'";
    }
    // Another separator: the rest is looked up as one child name.
    EXPECT_EQ(TransformUtils::GetTransformByPath("Root.Panel", "."), panel->transform());
    // Only the first separator splits the text. The rest, "Panel.Button", is sought as the name of
    // one child of Root, and no child has it. "Root.Panel" works because its rest is a single
    // name.
    EXPECT_EQ(TransformUtils::GetTransformByPath("Root.Panel.Button", "."), nullptr);
}

TEST_F(TransformUtilsTest, GetOrAddChildByPathBuildsMissingLevelsOnceFromTheTemplate) {
    // The template gets a placement and a scale far from the defaults, so a level that kept either
    // would fail the checks below. Its name also differs from every level of the path, which shows
    // that the copies are renamed.
    GameObject* prefab = Make("Marker");
    prefab->transform()->SetLocalPosition({5, 6, 7});
    prefab->transform()->SetLocalScale({2, 2, 2});
    // With a null parent the path starts at the top level, and Top is created as well.
    Transform* leaf = TransformUtils::GetOrAddChildByPath(nullptr, "Top/Mid/Leaf", prefab);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(TransformUtils::ToPath(leaf), "Top/Mid/Leaf");
    Transform* mid = leaf->parent();
    EXPECT_EQ(mid->gameObject()->name, "Mid");
    ExpectNear(mid->localPosition(), {0, 0, 0}, "template placement reset");
    ExpectNear(leaf->localScale(), {1, 1, 1}, "template scale reset");
    Transform* top = mid->parent();
    EXPECT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->gameObject()->components().size(), 1u); // an empty object, not a template copy
    // Asking again returns the same leaf, and the child counts show that no level was built twice.
    // Callers can repeat the call freely with the same path.
    EXPECT_EQ(TransformUtils::GetOrAddChildByPath(nullptr, "Top/Mid/Leaf", prefab), leaf);
    EXPECT_EQ(top->childCount(), 1);
    EXPECT_EQ(mid->childCount(), 1);
    EXPECT_EQ(TransformUtils::GetOrAddChildByPath(nullptr, "   ", prefab), nullptr);
}

TEST_F(TransformUtilsTest, FilteredDestroysLeaveTheHierarchyAtOnceWhilePlainDestroysWaitForTheFrame) {
    GameObject* list = Make("List");
    // The matching rows are mixed with the others so that the next check also covers the order of
    // the survivors.
    for (const char* n : {"RowA", "Keep", "RowB", "Header"}) Make(n, list);
    // The names are read back without a Step in between: RowA and RowB leave the list during the
    // call itself.
    TransformUtils::DestroyChildren(list->transform(), "Row");
    EXPECT_EQ(ChildNames(list->transform()), (std::vector<std::string>{"Keep", "Header"}));
    TransformUtils::DestroyChildrenExclude(list->transform(), "");
    EXPECT_EQ(ChildNames(list->transform()).size(), 2u); // every name contains the empty text
    TransformUtils::DestroyChildrenExclude(list->transform(), "Keep");
    EXPECT_EQ(ChildNames(list->transform()), (std::vector<std::string>{"Keep"}));
    Step();
    // For this call an empty filter matches every child and so removes them all, while
    // DestroyChildrenExclude with the same text removes none.
    TransformUtils::DestroyChildren(list->transform(), "");
    EXPECT_EQ(list->transform()->childCount(), 0);

    GameObject* other = Make("Other");
    Make("A", other);
    Make("B", other);
    TransformUtils::DestroyAllChildren(other->transform());
    // Both children are still attached until the frame ends. A loop that waited within the frame
    // for childCount to reach 0 would never finish.
    EXPECT_EQ(other->transform()->childCount(), 2);
    Step();
    EXPECT_EQ(other->transform()->childCount(), 0);
}

TEST_F(TransformUtilsTest, ChildListsToggleAndInactiveFilter) {
    // A keeps its own flag on and B has its flag off, while Parent is off too. The default list
    // therefore holds one child, and passing true adds B for a count of 2.
    GameObject* parent = Make("Parent");
    Make("A", parent);
    GameObject* b = Make("B", parent);
    b->SetActive(false);
    parent->SetActive(false);
    // The filter reads each child's own flag, not its parent's.
    EXPECT_EQ(TransformUtils::GetGameObjectsInChildren(parent->transform()).size(), 1u);
    EXPECT_EQ(TransformUtils::GetGameObjectsInChildren(parent->transform(), true).size(), 2u);
    TransformUtils::ToggleChildren(parent->transform(), true);
    // activeSelf is the flag to read here, because Parent is still inactive and B cannot be active
    // in the scene.
    EXPECT_TRUE(b->activeSelf());
    TransformUtils::DisableChildren(parent->transform());
    EXPECT_TRUE(TransformUtils::GetGameObjectsInChildren(parent->transform()).empty());
    // Renaming reaches children that were just disabled, and it gives them all the same text
    // without a number, so they can no longer be told apart by path.
    TransformUtils::RenameChildren(parent->transform(), "Row");
    EXPECT_EQ(ChildNames(parent->transform()), (std::vector<std::string>{"Row", "Row"}));
}

TEST_F(TransformUtilsTest, PlacementChangesKeepChildrenInTheWorld) {
    GameObject* top = Make("Top");
    GameObject* node = Make("Node", top);
    GameObject* child = Make("Child", node);
    top->transform()->SetPosition({1, 0, 0});
    node->transform()->SetLocalPosition({0, 2, 0});
    child->transform()->SetLocalPosition({0, 0, 3});
    // Taken once all three are placed: Node is at (1, 2, 0) and Child at (1, 2, 3). Each later
    // step is measured against this point.
    Vector3 childWorld = child->transform()->position();

    // If Child simply followed Node, it would end at (10, 10, 16): its offset of 3 along z is
    // doubled by the scale and not changed by a turn around z.
    TransformUtils::SetTransformWithoutAffectingChildren(node->transform(), {10, 10, 10},
                                                         engine::Quaternion::Euler({0, 0, 90}), {2, 2, 2});
    ExpectNear(node->transform()->position(), {10, 10, 10}, "node moved");
    ExpectNear(node->transform()->lossyScale(), {2, 2, 2}, "node scaled");
    ExpectNear(child->transform()->position(), childWorld, "child stayed");
    EXPECT_EQ(child->transform()->parent(), node->transform());
    EXPECT_EQ(node->transform()->parent(), top->transform());

    // The angle is a world rotation for each object, not a step added per level: Child ends at 45
    // degrees, not 90, although its parent was turned as well.
    TransformUtils::SetRotationRecursively(top->transform(), Vector3(0, 0, 45));
    ExpectNear(top->transform()->eulerAngles(), {0, 0, 0}, "a top-level root is not turned");
    ExpectNear(node->transform()->eulerAngles(), {0, 0, 45}, "node turned");
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 45}, "child turned");
    ExpectNear(child->transform()->position(), childWorld, "child still in place");

    TransformUtils::DestroyTransformWithoutAffectingChildren(node->transform(), true);
    // Child moves up to the parent of the removed node. This is checked without a Step, so the
    // move is complete when the call returns.
    EXPECT_EQ(child->transform()->parent(), top->transform());
    ExpectNear(child->transform()->position(), childWorld, "child kept after its parent went");
}

TEST_F(TransformUtilsTest, AncestryAndYoungestSharedParent) {
    GameObject* top = Make("Top");
    GameObject* left = Make("Left", top);
    GameObject* right = Make("Right", top);
    // Both leaves have the same name, so the answers below must come from the links between
    // objects, not from names.
    GameObject* leafL = Make("Leaf", left);
    GameObject* leafR = Make("Leaf", right);
    GameObject* other = Make("Other");
    const Transform* t = top->transform();
    // Depth counts the parents above an object: Left and Top make 2.
    EXPECT_EQ(TransformUtils::GetDepth(leafL->transform()), 2);
    // The ancestor comes first and the test is strict, so an object is not its own child. The next
    // check shows that the relation spans more than one level.
    EXPECT_FALSE(TransformUtils::IsChildOfTransform(t, t));
    EXPECT_TRUE(TransformUtils::IsChildOfTransform(t, leafR->transform()));
    EXPECT_TRUE(TransformUtils::IsEitherChildOfTransform(leafL->transform(), t));
    EXPECT_TRUE(TransformUtils::IsEitherChildOfTransform(t, leafL->transform()));
    EXPECT_FALSE(TransformUtils::IsEitherChildOfTransform(left->transform(), right->transform()));
    EXPECT_EQ(TransformUtils::GetYoungestSharedParent(left->transform(), right->transform()), t);
    // When one object is an ancestor of the other, it is itself the shared parent, although the
    // child test above does not count an object as its own child.
    EXPECT_EQ(TransformUtils::GetYoungestSharedParent(top->transform(), leafL->transform()), t);
    EXPECT_EQ(TransformUtils::GetYoungestSharedParent(leafL->transform(), leafR->transform()), t);
    // Objects under different roots share nothing, so callers have to expect null.
    EXPECT_EQ(TransformUtils::GetYoungestSharedParent(leafL->transform(), other->transform()), nullptr);
}

TEST_F(TransformUtilsTest, SetLossyScaleUnderAScaledParent) {
    GameObject* parent = Make("Parent");
    parent->transform()->SetLocalScale({2, 4, 1});
    GameObject* child = Make("Child", parent);
    // The local scale is the wanted world scale divided by the parent's on each axis: 6 / 2 = 3, 8
    // / 4 = 2 and 3 / 1 = 3.
    TransformUtils::SetLossyScale(child->transform(), {6, 8, 3}, false);
    ExpectNear(child->transform()->lossyScale(), {6, 8, 3}, "world scale reached");
    ExpectNear(child->transform()->localScale(), {3, 2, 3}, "local scale");
}

} // namespace

namespace {

class Tag : public engine::Script {};

// Derives from the earlier fixture only to reuse its Make helper.
class TransformComponentsTest : public TransformUtilsTest {};

TEST_F(TransformComponentsTest, ComponentsAmongSiblingsChildrenAndByPath) {
    GameObject* parent = Make("Parent");
    GameObject* first = Make("First", parent);
    GameObject* second = Make("Second", parent);
    Tag* onSecond = second->AddComponent<Tag>();
    Tag* onParent = parent->AddComponent<Tag>();
    // Siblings include the transform itself; the parent's own component is not a sibling's.
    EXPECT_EQ(TransformUtils::GetComponentInSiblings<Tag>(first->transform()), onSecond);
    EXPECT_EQ(TransformUtils::GetComponentInSiblings<Tag>(parent->transform()), onParent); // a root: its own
    // Parent has a Tag of its own, yet the one on Second is returned: this lookup begins with the
    // children.
    EXPECT_EQ(TransformUtils::GetComponentInTopLevelChildren<Tag>(parent->transform()), onSecond);
    EXPECT_EQ(TransformUtils::GetComponentInTopLevelChildren<Tag>(first->transform()), nullptr);
    EXPECT_EQ(TransformUtils::GetComponentByPath<Tag>("Parent/Second"), onSecond);
    // The path leads to an object that has no Tag. Null thus stands for a missing component as
    // well as for a path that finds nothing.
    EXPECT_EQ(TransformUtils::GetComponentByPath<Tag>("Parent/First"), nullptr);
    EXPECT_EQ(TransformUtils::GetOrAddComponent<Tag>(nullptr), nullptr);
    // First now has a Tag too, so the destroy below has to clear two children and not just one.
    Tag* added = TransformUtils::GetOrAddComponent<Tag>(first->transform());
    EXPECT_EQ(TransformUtils::GetOrAddComponent<Tag>(first->transform()), added);

    TransformUtils::DestroyChildrenComponents<Tag>(parent->transform());
    // The checks run after a full frame, so they do not say whether the components go during the
    // call.
    Step();
    EXPECT_EQ(first->GetComponent<Tag>(), nullptr);
    EXPECT_EQ(second->GetComponent<Tag>(), nullptr);
    EXPECT_EQ(parent->GetComponent<Tag>(), onParent); // the objects and the parent's own stay
}

TEST_F(TransformComponentsTest, LookAtParentTurnsChildrenTowardsTheirParents) {
    GameObject* lone = Make("Lone");
    lone->transform()->SetPosition({1, 2, 3});
    TransformUtils::LookAtParentRecursively(lone->transform());
    ExpectNear(lone->transform()->eulerAngles(), {0, 0, 0}, "a childless root is left alone");

    GameObject* top = Make("Top");
    GameObject* eye = Make("Eye", top);
    GameObject* pupil = Make("Pupil", eye);
    // Eye is placed before Pupil because moving a parent carries its children along.
    eye->transform()->SetPosition({0, 0, -5});
    pupil->transform()->SetPosition({3, 0, -5});
    TransformUtils::LookAtParentRecursively(top->transform());
    // The direction is the parent's position minus the child's: from (0, 0, -5) to the origin is
    // +z, and from (3, 0, -5) to (0, 0, -5) is -x.
    ExpectNear(eye->transform()->forward(), {0, 0, 1}, "eye faces top");
    ExpectNear(pupil->transform()->forward(), {-1, 0, 0}, "pupil faces eye");
    ExpectNear(pupil->transform()->position(), {3, 0, -5}, "nothing moved");
}

} // namespace
