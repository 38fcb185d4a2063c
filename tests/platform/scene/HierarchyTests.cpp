// Sibling order (= draw order), walks, paths and the global Find.
#include "SceneTestSupport.h"

namespace SceneTests {
namespace {

using Platform::SceneObject;
using ::testing::ElementsAre;

// Builds small object trees with SceneObject::Create, changes them, and compares the order, paths
// and lookups they report with literal names and pointers. Two static helpers flatten a tree into
// a list of names, one by child index and one by visiting order, so an expected tree fits on one
// line. Changes take effect at once: no test here runs a frame between a change and its check.
// State builds up within a test, so later expectations depend on the earlier calls.
class HierarchyTest : public SceneTest {
protected:
    static std::vector<std::string> ChildNames(const SceneObject& o) {
        std::vector<std::string> names;
        for (int i = 0; i < o.ChildCount(); ++i) names.push_back(o.Child(i)->Name());
        return names;
    }
    // Names are collected in visiting order, which makes the order itself testable. The callback
    // answers true for every object, so a name missing from the result was left out by the walk
    // and not by the callback.
    static std::vector<std::string> WalkNames(const SceneObject& o, bool includeInactive) {
        std::vector<std::string> names;
        o.Walk(includeInactive, [&](const SceneObject& n) {
            names.push_back(n.Name());
            return true;
        });
        return names;
    }
};

TEST_F(HierarchyTest, SiblingIndexMovesWithinTheParent) {
    SceneObject* p = SceneObject::Create("P");
    for (const char* n : {"a", "b", "c", "d"}) SceneObject::Create(n, p);
    struct Step {
        const char* child;
        // The two markers take -1 and -2 away from SetSiblingIndex, so a negative index has to be
        // tested with another value, here -7.
        int index;   // -1: last, -2: first
        std::vector<std::string> expected;
    };
    // The steps build on each other, so their order matters. Moving "a" to 2 in a,d,b,c first
    // takes it out (d,b,c) and then inserts it at 2, giving d,b,a,c. Index 99 is clamped to the
    // end, where "c" already is, and -7 is clamped to the front.
    const Step steps[] = {
        {"a", -1, {"b", "c", "d", "a"}}, {"a", -2, {"a", "b", "c", "d"}}, {"d", 1, {"a", "d", "b", "c"}},
        {"a", 2, {"d", "b", "a", "c"}},  {"c", 99, {"d", "b", "a", "c"}}, {"c", -7, {"c", "d", "b", "a"}},
    };
    for (const Step& s : steps) {
        SceneObject* child = p->FindChild(s.child);
        ASSERT_NE(child, nullptr);
        if (s.index == -1)
            child->SetAsLastSibling();
        else if (s.index == -2)
            child->SetAsFirstSibling();
        else
            child->SetSiblingIndex(s.index);
        EXPECT_EQ(ChildNames(*p), s.expected) << s.child << " -> " << s.index;
    }
    // The last step left c,d,b,a, which puts "b" at 2. With four children the valid indices are 0
    // to 3, so 4 and -1 are the nearest ones outside and yield null.
    EXPECT_EQ(p->FindChild("b")->SiblingIndex(), 2);
    EXPECT_EQ(p->Child(4), nullptr);
    EXPECT_EQ(p->Child(-1), nullptr);
}

TEST_F(HierarchyTest, RootsHaveASiblingOrderToo) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    EXPECT_EQ(a->SiblingIndex(), 0);
    // Moving A behind B shifts B down to index 0, so roots close the gap just as children do.
    a->SetAsLastSibling();
    EXPECT_EQ(b->SiblingIndex(), 0);
    EXPECT_EQ(Scenes().Roots().back(), a);
}

TEST_F(HierarchyTest, WalkIsDepthFirstPreOrderAndSkipsInactiveSubtrees) {
    SceneObject* root = SceneObject::Create("R");
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject::Create("a1", a);
    SceneObject::Create("a2", a);
    SceneObject* b = SceneObject::Create("b", root);
    SceneObject::Create("b1", b);
    SceneObject::Create("c", root);
    EXPECT_THAT(WalkNames(*root, false), ElementsAre("R", "a", "a1", "a2", "b", "b1", "c"));
    // Only "b" is switched off, yet "b1" disappears from the active walk too, because the walk
    // does not descend into an inactive object.
    b->SetActive(false);
    EXPECT_THAT(WalkNames(*root, false), ElementsAre("R", "a", "a1", "a2", "c"));
    EXPECT_THAT(WalkNames(*root, true), ElementsAre("R", "a", "a1", "a2", "b", "b1", "c"));
    // Moving "a" carries its subtree along: a1 and a2 keep their own order behind it.
    a->SetAsLastSibling();
    EXPECT_THAT(WalkNames(*root, true), ElementsAre("R", "b", "b1", "c", "a", "a1", "a2"));
}

TEST_F(HierarchyTest, ComponentsInChildrenHonourTheInactiveFlag) {
    SceneObject* root = SceneObject::Create("R");
    auto* r0 = root->AddComponent<Recorder>();
    SceneObject* off = SceneObject::Create("off", root);
    auto* r1 = off->AddComponent<Recorder>();
    off->SetActive(false);
    auto* r2 = SceneObject::Create("on", root)->AddComponent<Recorder>();
    // The result includes the component on the object itself and follows sibling order. With the
    // flag set, r1 therefore appears between r0 and r2 and not at the end.
    EXPECT_THAT(root->GetComponentsInChildren<Recorder>(), ElementsAre(r0, r2));
    EXPECT_THAT(root->GetComponentsInChildren<Recorder>(true), ElementsAre(r0, r1, r2));
    EXPECT_EQ(off->FindChild("x"), nullptr);
    // The upward search starts on a leaf without a Recorder and finds the one on its parent,
    // although that parent is inactive.
    EXPECT_EQ(SceneObject::Create("leaf", off)->GetComponentInParent<Recorder>(), r1);
}

TEST_F(HierarchyTest, PathsAndFindByPath) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    SceneObject* button = SceneObject::Create("Button", panel);
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
    EXPECT_EQ(canvas->FindByPath("Panel/Button"), button);
    EXPECT_EQ(canvas->FindByPath(""), canvas);
    // Three of these have an empty segment at the end, the start or the middle, and one has an
    // unknown last name. "Button" exists, but only as a grandchild: a path must name each level
    // and is not searched for deeper down.
    for (const char* bad : {"Panel/", "/Panel", "Panel//Button", "Panel/Nope", "Button"})
        EXPECT_EQ(canvas->FindByPath(bad), nullptr) << bad;
    EXPECT_EQ(button->Root(), canvas);
    EXPECT_TRUE(button->IsChildOf(canvas));
    // An object counts as its own child here, so callers that need a strict descendant must
    // exclude equality themselves.
    EXPECT_TRUE(button->IsChildOf(button));
    EXPECT_FALSE(canvas->IsChildOf(button));
}

TEST_F(HierarchyTest, ParentingUnderOwnDescendantIsRefused) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    LogCapture log;
    a->SetParent(b);
    // The refused move leaves both links as they were: A is still a root and B still hangs under
    // it. Accepting it would have made a cycle.
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(log.Contains("cannot move \"A\" under its own descendant \"A/B\""));
}

TEST_F(HierarchyTest, FindSeesActiveObjectsOfTheSceneAndOfSurvivingRoots) {
    SceneObject* engine = SceneObject::Create("Engine");
    SceneObject* system = SceneObject::Create("RateGameSys(Clone)", engine);
    engine->MarkSurviveSceneLoads();
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* dialog = SceneObject::Create("ExitDialog", canvas);
    EXPECT_EQ(SceneObject::Find("RateGameSys(Clone)"), system);
    EXPECT_EQ(SceneObject::Find("ExitDialog"), dialog);
    // The dialog itself stays switched on. It is hidden from Find because its parent is inactive.
    canvas->SetActive(false);
    EXPECT_EQ(SceneObject::Find("ExitDialog"), nullptr) << "inactive objects are not found";
    canvas->SetActive(true);
    // No frame runs before the next check, so Destroy must hide the object from Find immediately.
    dialog->Destroy();
    EXPECT_EQ(SceneObject::Find("ExitDialog"), nullptr) << "nor objects being destroyed";
    EXPECT_EQ(SceneObject::Find("Nothing"), nullptr);
}

TEST_F(HierarchyTest, SurvivingMarkCoversTheRootOfTheObject) {
    SceneObject* engine = SceneObject::Create("Engine");
    SceneObject* child = SceneObject::Create("Child", engine);
    // The mark is set through the child but lands on its root, so both objects report it
    // afterwards.
    child->MarkSurviveSceneLoads();
    EXPECT_TRUE(engine->SurvivesSceneLoads());
    EXPECT_TRUE(child->SurvivesSceneLoads());
    EXPECT_EQ(Scenes().Roots().front(), engine);
    // Detached from a surviving root it stays a surviving root.
    child->SetParent(nullptr);
    EXPECT_TRUE(child->SurvivesSceneLoads());
    SceneObject* sceneObject = SceneObject::Create("Scene");
    child->SetParent(sceneObject);
    // The answer follows the current root: once the child hangs under an ordinary scene root, it
    // goes with that root.
    EXPECT_FALSE(child->SurvivesSceneLoads());
}

}  // namespace
}  // namespace SceneTests
