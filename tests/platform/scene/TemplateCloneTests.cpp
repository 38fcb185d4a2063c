// Templates ("templates/<Name>") and copies of live subtrees: naming, placement, synchronous
// Awake, parse-once cache, references remapped into the copy.
#include "SceneTestSupport.h"

#include <fstream>

namespace SceneTests {
namespace {

using Platform::Handle;
using Platform::SceneObject;
using Platform::TemplateRef;
using Platform::Vec2;
using ::testing::ElementsAre;

// The root is called DialogRoot in the file, while instances are named after the template.
// Button's path "DialogRoot/Body" starts at the file's own root name, so it must still lead to
// Body inside the copy after that rename. The "./" paths on the root start at the root itself.
const char* kDialog = R"({ "format": 1, "object": {
    "name": "DialogRoot",
    "rect": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pos": [10, 20], "size": [300, 200], "scale": [2, 2] },
    "components": [ { "type": "Recorder", "other": "./Body", "peer": "./Button", "tag": "root" } ],
    "children": [
        { "name": "Body", "components": [ { "type": "Recorder" } ] },
        { "name": "Button", "active": false, "components": [ { "type": "Recorder", "other": "DialogRoot/Body" } ] } ] } })";

class TemplateCloneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Needs the base SetUp to have run, since that sets m_dir and loads the first index.
        WriteAsset("templates/Dialog", kDialog);
    }
};

TEST_F(TemplateCloneTest, InstanceIsNamedCloneKeepsLocalPlacementAndWakesInsideTheCall) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    // A parent scale other than 1 tells local from world placement: the copy must keep its own
    // scale of 2 and not be corrected for the parent's 3.
    canvas->Rect().SetLocalScale(Vec2{3, 3});
    SceneObject* copy = TemplateRef{"Dialog"}.Instantiate(canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Dialog(Clone)");
    EXPECT_EQ(copy->Parent(), canvas);
    EXPECT_EQ(copy->Child(0)->Name(), "Body");
    EXPECT_EQ(copy->Child(1)->Name(), "Button");
    EXPECT_EQ(copy->Rect().AnchoredPosition(), (Vec2{10, 20}));
    EXPECT_EQ(copy->Rect().SizeDelta(), (Vec2{300, 200}));
    EXPECT_EQ(copy->Rect().LocalScale().x, 2.0f);
    EXPECT_EQ(copy->Rect().AnchorMin(), (Vec2{0, 1}));
    // No frame has run, so the hooks seen here come from Instantiate itself. The order is parent
    // before child, and Awake then OnEnable for one object before the next object starts.
    EXPECT_THAT(Events(), ElementsAre("Dialog(Clone).Awake", "Dialog(Clone).OnEnable", "Body.Awake", "Body.OnEnable"))
        << "the inactive Button sleeps";

    auto* root = copy->GetComponent<Recorder>();
    EXPECT_EQ(root->tag, "root");
    EXPECT_EQ(root->other, copy->Child(0));
    EXPECT_EQ(root->peer, copy->Child(1)->GetComponent<Recorder>());
    // Button never woke, yet its reference is set, so references are filled in for inactive
    // objects too.
    EXPECT_EQ(copy->Child(1)->GetComponent<Recorder>()->other, copy->Child(0)) << "a path from the root's own name";
}

TEST_F(TemplateCloneTest, InstanceUnderAnInactiveParentSleeps) {
    SceneObject* off = SceneObject::Create("Off");
    off->SetActive(false);
    ASSERT_NE(TemplateRef{"Dialog"}.Instantiate(off), nullptr);
    // The template's root is active itself, but an inactive parent holds back its hooks. They run
    // when the parent is switched on, in the same order as for a direct instance.
    EXPECT_TRUE(Events().empty());
    off->SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("Dialog(Clone).Awake", "Dialog(Clone).OnEnable", "Body.Awake", "Body.OnEnable"));
}

TEST_F(TemplateCloneTest, TemplateFileIsParsedOnce) {
    ASSERT_NE(TemplateRef{"Dialog"}.Instantiate(), nullptr);
    // Writes past WriteAsset on purpose, because that would clear the template cache. The second
    // instance can then succeed only from the parse made for the first one.
    std::ofstream(m_dir / "templates" / "Dialog.json") << "not json any more";
    SceneObject* second = TemplateRef{"Dialog"}.Instantiate();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Dialog(Clone)");
    EXPECT_EQ(Scenes().Roots().size(), 2u);
}

TEST_F(TemplateCloneTest, MissingOrBrokenTemplateReturnsNullAndSaysWhy) {
    WriteAsset("templates/Broken", R"({ "format": 1, "object": { "name": "B", "components": [ { "type": "Nope" } ] } })");
    LogCapture log;
    std::string error;
    EXPECT_EQ(TemplateRef{"Missing"}.Instantiate(nullptr, &error), nullptr);
    EXPECT_NE(error.find("template \"Missing\" not found (templates/Missing)"), std::string::npos) << error;
    EXPECT_EQ(TemplateRef{"Broken"}.Instantiate(nullptr, &error), nullptr);
    EXPECT_NE(error.find("Broken.json: B: unknown component type \"Nope\""), std::string::npos) << error;
    // Broken has a valid root and fails at its component, so this also checks that no half-built
    // object stays behind in the scene.
    EXPECT_TRUE(Scenes().Roots().empty());
    EXPECT_TRUE(log.Contains("template \"Broken\" not instantiated"));
}

TEST_F(TemplateCloneTest, SceneInstanceOverridesOnlyTheGivenKeys) {
    // The first instance gives a rect with just "pos", so position becomes (5, 6) while the size
    // of 300 by 200 still comes from the template. The second instance gives no keys besides the
    // template.
    WriteAsset("scenes/S", R"({ "format": 1, "objects": [ { "name": "Canvas", "children": [
        { "template": "Dialog", "name": "Rate", "active": false, "rect": { "pos": [5, 6] } },
        { "template": "Dialog" } ] } ] })");
    ASSERT_TRUE(Scenes().LoadSceneNow("S"));
    SceneObject* canvas = SceneObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    SceneObject* rate = canvas->FindChild("Rate");
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->ActiveSelf());
    EXPECT_EQ(rate->Rect().AnchoredPosition(), (Vec2{5, 6}));
    EXPECT_EQ(rate->Rect().SizeDelta(), (Vec2{300, 200})) << "not overridden";
    EXPECT_EQ(rate->GetComponent<Recorder>()->other, rate->FindChild("Body"));
    EXPECT_NE(canvas->FindChild("Dialog"), nullptr) << "unnamed instances take the template's name";
}

TEST_F(TemplateCloneTest, CopyOfALiveSubtreeRemapsReferencesIntoTheCopy) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* original = SceneObject::Create("Stamp");
    original->Rect().SetAnchoredPosition({100, 50});
    SceneObject* part = SceneObject::Create("Part", original);
    SceneObject* hidden = SceneObject::Create("Hidden", original);
    hidden->SetActive(false);
    auto* r = original->AddComponent<Recorder>();
    r->other = part;
    r->weakOther = outside;
    r->number = 7;
    auto* partRecorder = part->AddComponent<Recorder>();
    partRecorder->peer = r;
    // Disabled on the live object after it was added, so the copy has to carry over the enabled
    // state as it is now, not a default.
    partRecorder->SetEnabled(false);
    auto* marker = hidden->AddComponent<Marker>();
    marker->recorder = partRecorder;
    marker->list = {1, 2};
    // Drops the hooks the originals recorded while being built, so the later check sees the copy's
    // hooks alone.
    Events().clear();

    SceneObject* parent = SceneObject::Create("Layer");
    SceneObject* copy = SceneObject::Instantiate(*original, parent);
    EXPECT_EQ(copy->Name(), "Stamp(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    ASSERT_EQ(copy->ChildCount(), 2);
    SceneObject* partCopy = copy->Child(0);
    EXPECT_EQ(partCopy->Name(), "Part");
    EXPECT_FALSE(copy->Child(1)->ActiveSelf());
    auto* rc = copy->GetComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_NE(rc, r);
    EXPECT_EQ(rc->other, partCopy);
    // References are remapped by whether their target lies in the copied subtree: Part becomes the
    // copied Part, while Outside has no copy to point to.
    EXPECT_EQ(rc->weakOther.Get(), outside) << "outside the copied subtree: the same object";
    EXPECT_EQ(rc->number, 7);
    auto* partCopyRecorder = partCopy->GetComponent<Recorder>();
    EXPECT_EQ(partCopyRecorder->peer, rc);
    EXPECT_FALSE(partCopyRecorder->Enabled());
    auto* markerCopy = copy->Child(1)->GetComponent<Marker>();
    ASSERT_NE(markerCopy, nullptr);
    EXPECT_EQ(markerCopy->recorder.Get(), partCopyRecorder);
    EXPECT_EQ(markerCopy->list, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy->Rect().AnchoredPosition(), (Vec2{100, 50}));
    // The copied Part wakes but gets no OnEnable because its Recorder is disabled. Hidden adds
    // nothing, as its Marker does not record hooks.
    EXPECT_THAT(Events(), ElementsAre("Stamp(Clone).Awake", "Stamp(Clone).OnEnable", "Part.Awake"));
}

TEST_F(TemplateCloneTest, CopyCanKeepTheWorldPlace) {
    SceneObject* original = SceneObject::Create("O");
    original->Rect().SetAnchoredPosition({100, 50});
    original->Rect().SetRotation(30);
    SceneObject* parent = SceneObject::Create("P");
    // The scale is the same on both axes. With unequal axes the parent would skew the child's 30
    // degree rotation, and no local position, rotation and scale could give the same corners.
    parent->Rect().SetLocalScale(Vec2{2, 2});
    parent->Rect().SetAnchoredPosition({-300, 0});
    // With true the world place is kept, so local values must change: under a parent scaled by 2
    // the copy needs half the original's local scale, and a position that makes up for the
    // parent's offset of -300.
    SceneObject* copy = SceneObject::Instantiate(*original, parent, true);
    const auto a = original->Rect().WorldCorners(), b = copy->Rect().WorldCorners();
    // Corners are compared by index, so a copy that covers the same area but is turned by a
    // quarter or more would fail too.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-3f);
        EXPECT_NEAR(a[i].y, b[i].y, 1e-3f);
    }
}

TEST_F(TemplateCloneTest, TemplateThatContainsItselfIsRefused) {
    // The root is named L while the template is Loop, so the cycle shows in the template names and
    // not in the object names. Expanding it without a check would never end.
    WriteAsset("templates/Loop", R"({ "format": 1, "object": { "name": "L", "children": [ { "template": "Loop" } ] } })");
    std::string error;
    LogCapture log;
    EXPECT_EQ(TemplateRef{"Loop"}.Instantiate(nullptr, &error), nullptr);
    EXPECT_NE(error.find("contains itself"), std::string::npos) << error;
}

}  // namespace
}  // namespace SceneTests
