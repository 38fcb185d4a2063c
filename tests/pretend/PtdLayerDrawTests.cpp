// Layer order, destruction in a bin, canvases and tap stamps.
#include "PretendSceneFixture.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdRenderer.h"

#include <gmock/gmock.h>

using namespace PretendTests;
using namespace Tamsel::Pretend;
using ::testing::ElementsAre;

namespace {


// Builds one layerable object as JSON text. Only the name and the height differ between calls, so
// a difference in layer order can come only from y or from the order in the scene.
std::string Layered(const std::string& name, float y) {
    return R"({"name": ")" + name + R"(", "rect": {"pos": [0, )" + std::to_string(y) +
           R"(], "size": [100, 100]}, "components": [{"type": "PtdObject"}, {"type": "PtdLayerable"}]})";
}

// Lists the direct children from index 0 up, the order in which the layer is compared. The path
// must name an existing object, since the result of the lookup is used at once.
std::vector<std::string> ChildNames(const std::string& path) {
    std::vector<std::string> names;
    Platform::SceneObject* o = PretendSceneTest::Find(path);
    for (int i = 0; i < o->ChildCount(); ++i) names.push_back(o->Child(i)->Name());
    return names;
}

}  // namespace

TEST_F(PretendSceneTest, LowerObjectsAreDrawnInFrontAndEqualOnesInAFixedOrder) {
    // The scene is spelled out here because the controller needs m_layerGroup. The four objects
    // are listed under Shelf but expected in Main/Layer, so the first check also covers their move
    // there.
    WriteAsset("scenes/S", R"({"format": 1, "objects": [
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Game"]}]},
        {"name": "Game", "components": [{"type": "PtdGameController", "m_screenId": "s", "m_mainScreen": "Main", "m_layerGroup": "Main/Layer"}]},
        {"name": "Main", "children": [{"name": "Layer"}, {"name": "Shelf", "children": [)" +
                                Layered("High", 300) + "," + Layered("Low", -300) + "," + Layered("EqA", 0) + "," +
                                Layered("EqB", 0) + "]}]}]}");
    LoadNow("S");
    Frame();
    // Index 0 lies at the back, so y = 300 comes first and y = -300 last. EqA and EqB tie at 0 and
    // come out in reverse of their order in the scene.
    EXPECT_THAT(ChildNames("Main/Layer"), ElementsAre("High", "EqB", "EqA", "Low"));
    // High falls to the bottom: reported, it is re-sorted once no longer busy.
    Find("Main/Layer/High")->Rect().SetAnchoredPosition({0, -500});
    auto* layerable = Find("Main/Layer/High")->GetComponent<IComponent>();
    Game()->OnComponentProcessed(nullptr, *layerable);
    Frame();
    // At -500 High is now below Low at -300, so it goes from first to last while the other three
    // keep their order, the tie included.
    EXPECT_THAT(ChildNames("Main/Layer"), ElementsAre("EqB", "EqA", "Low", "High"));
}

TEST_F(PretendSceneTest, ABinSwallowsADroppedObjectAndItsSavedPlaceIsKept) {
    // The events form a chain: the bin's collider trigger sends "eat", the destroyer on the same
    // object takes the toy and later sends "gone", and the probe on the toy hears that.
    WriteScene("S", "s", R"({"name": "Bin", "rect": {"pos": [0, -600], "size": [300, 300]}, "components": [{"type": "PtdObject"},
            {"type": "PtdCollider", "m_colliders": [{"m_id": "bin", "m_area": "Main/Bin"}],
             "m_collisionTriggers": [{"m_colliderId": "", "m_comparisonCollider": 1, "m_otherColliderId": "bin",
                                      "m_senderEv": {"m_senderId": "bin", "m_eventId": "eat"}}]},
            {"type": "PtdDestroyer", "m_destroyEvs": [{"m_eventId": "eat", "m_onDestroyedEv": {"m_eventId": "gone"}}]}]},
        {"name": "Toy", "rect": {"pos": [0, 0], "size": [100, 100]}, "components": [{"type": "PtdObject", "m_isSaveable": true},
            {"type": "PtdCollider", "m_colliders": [{"m_id": "toy", "m_area": "Main/Toy"}]},
            {"type": "EventProbe", "m_label": "p", "m_receiveEvs": [{"m_type": 1, "m_eventId": "gone", "m_compareSenderType": 1}]}]})");
    LoadNow("S");
    Frame();
    PtdObject* toy = Obj("Main/Toy");
    Game()->Save();   // saved at (0, 0)
    Find("Main/Toy")->Rect().SetAnchoredPosition({10, -560});
    // With centred rectangles the bin spans y -750 to -450 and the toy -610 to -510, so they
    // overlap when the drop is reported. The next frame lets the collision be found.
    Game()->ProcessComponentInteraction(*toy);
    Frame();
    EXPECT_TRUE(toy->IsInAction());
    EXPECT_EQ(Find("Main/Toy"), nullptr);   // now inside the bin
    // Thirty frames are about half a second, enough for the toy to shrink to scale 0.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(toy->IsDestroyed());
    EXPECT_FALSE(toy->IsInAction());
    EXPECT_THAT(Received(), ElementsAre("Toy/p:gone:Global"));
    EXPECT_EQ(toy->GetSceneObject().Rect().LocalScale().x, 0.0f);
    // This save must leave the toy's record at (0, 0), from the first save, and not replace it
    // with the place of the drop.
    Game()->Save();
    const SaveObjectData& saved = toy->ObjectData();
    ASSERT_NE(saved.TryGetPair("x"), nullptr);
    EXPECT_EQ(saved.TryGetPair("x")->v, "0");
    EXPECT_EQ(saved.TryGetPair("y")->v, "0");
}

namespace {
// The flag goes in as the bare word true or false, as JSON needs. Stamp is the reference image,
// and the crayon's red is the colour looked for on the stamps.
std::string CanvasScene(int capacity, bool recycle) {
    return R"({"name": "Paper", "rect": {"size": [600, 600]}, "components": [{"type": "PtdObject"},
            {"type": "PtdCanvas", "m_canvasArea": "Main/Paper", "m_reference": "Main/Paper/Stamp", "m_size": [30, 30],
             "m_maxCapacity": )" + std::to_string(capacity) + R"(, "m_isRecycleable": )" + (recycle ? "true" : "false") + R"(}],
         "children": [{"name": "Stamp", "components": [{"type": "Image"}]}]},
        {"name": "Crayon", "rect": {"size": [20, 20]}, "components": [{"type": "PtdObject"},
            {"type": "PtdDrawer", "m_color": [1, 0, 0, 1]}]})";
}
// Screen centre (layout centre) is (540, 960) pixels: positions below are layout units.
void MoveCrayon(float x, float y) { PretendSceneTest::Find("Main/Crayon")->Rect().SetAnchoredPosition({x, y}); }
// Hidden stamps stay in Renderers(), so its size gives the pool and only the active flag tells
// what is drawn.
int Shown(const PtdCanvas& c) {
    int n = 0;
    for (auto* r : c.Renderers()) n += r->GetSceneObject().ActiveSelf() ? 1 : 0;
    return n;
}
}  // namespace

TEST_F(PretendSceneTest, ADraggedCrayonLeavesOneStampPerPointAndRecycles) {
    WriteScene("S", "s", CanvasScene(3, true));
    LoadNow("S");
    Frame();
    auto* canvas = Find("Main/Paper")->GetComponent<PtdCanvas>();
    ASSERT_EQ(canvas->Renderers().size(), 3u);
    EXPECT_EQ(Shown(*canvas), 0);
    Frame();   // not dragged: nothing
    EXPECT_EQ(Shown(*canvas), 0);
    // From here the crayon counts as dragged. It lay over the paper in the frames before too, but
    // drew nothing.
    Game()->BeginComponentInteraction(*Obj("Main/Crayon"));
    MoveCrayon(10, 10);
    Frame();
    Frame();   // same point again
    EXPECT_EQ(Shown(*canvas), 1);
    EXPECT_EQ(canvas->CurIdx(), 1);
    // Green is 0 in the crayon's colour, so this reads the tint handed on to the stamp.
    EXPECT_EQ(canvas->Renderers()[0]->GetColor().g, 0.0f);
    MoveCrayon(50, 10);
    Frame();
    MoveCrayon(90, 10);
    Frame();
    MoveCrayon(130, 10);   // the fourth point reuses the first stamp
    Frame();
    // Points at x = 10, 50 and 90 take slots 0, 1 and 2. The fourth goes back to slot 0, so the
    // index is 1 again.
    EXPECT_EQ(canvas->CurIdx(), 1);
    EXPECT_FLOAT_EQ(canvas->Renderers()[0]->Rect().WorldPosition().x, 540.0f + 130.0f);
    MoveCrayon(1000, 10);   // off the paper
    Frame();
    EXPECT_EQ(canvas->CurIdx(), 1);
    Game()->ProcessComponentInteraction(*Obj("Main/Crayon"));   // dropped: drawing ends
    // This point is on the paper, so the index can only stay at 1 because the drag has ended.
    MoveCrayon(0, -100);
    Frame();
    EXPECT_EQ(canvas->CurIdx(), 1);
}

TEST_F(PretendSceneTest, ACanvasOfNoCapacityHasOneStampThatFollowsTheCrayon) {
    WriteScene("S", "s", CanvasScene(0, false));
    LoadNow("S");
    Frame();
    auto* canvas = Find("Main/Paper")->GetComponent<PtdCanvas>();
    ASSERT_EQ(canvas->Renderers().size(), 1u);
    Game()->BeginComponentInteraction(*Obj("Main/Crayon"));
    for (float x : {0.0f, 40.0f, 80.0f}) {
        MoveCrayon(x, 0);
        Frame();
    }
    EXPECT_EQ(Shown(*canvas), 1);
    // The single stamp moved with each point, so it ends at the last one, 80 units right of the
    // centre at 540.
    EXPECT_FLOAT_EQ(canvas->Renderers()[0]->Rect().WorldPosition().x, 540.0f + 80.0f);
}

TEST_F(PretendSceneTest, TapStampsAreReusedAndBounded) {
    WriteScene("S", "s", R"({"name": "Wall", "rect": {"size": [600, 600]}, "components": [{"type": "PtdObject"},
            {"type": "PtdRenderer", "m_reference": "Main/Wall/Dot", "m_parentArea": "Main/Wall",
             "m_flushEvs": [{"m_type": 1, "m_eventId": "wipe", "m_compareSenderType": 1}],
             "m_hasRenderedEv": true, "m_onRenderedEv": {"m_eventId": "dot"}}],
         "children": [{"name": "Dot", "components": [{"type": "Image"}]}]},
        {"name": "Cloth", "components": [{"type": "PtdObject"}, {"type": "EventProbe", "m_label": "c",
            "m_receiveEvs": [{"m_type": 1, "m_eventId": "dot", "m_compareSenderType": 1}]}]})");
    LoadNow("S");
    Frame();
    auto* renderer = Find("Main/Wall")->GetComponent<PtdRenderer>();
    for (int i = 0; i < 3; ++i) renderer->OnTap({500.0f + i * 10, 900.0f});
    EXPECT_EQ(renderer->ShowingCount(), 3u);
    EXPECT_EQ(Received().size(), 3u);
    EXPECT_EQ(renderer->HiddenCount(), 0u);
    renderer->OnTap({600, 900});   // a fourth copy
    // Four stamps make four children, so the reference Dot is not left over as a fifth.
    EXPECT_EQ(Find("Main/Wall")->ChildCount(), 4);
    // The wipe comes from another object and hides the stamps without destroying them: all four
    // move from showing to hidden.
    Probe("Main/Cloth")->Send("wipe");
    EXPECT_EQ(renderer->ShowingCount(), 0u);
    EXPECT_EQ(renderer->HiddenCount(), 4u);
    for (int i = 0; i < PtdRenderer::MaxStamps + 20; ++i) renderer->OnTap({400.0f + i, 900.0f});
    EXPECT_EQ(renderer->ShowingCount(), static_cast<std::size_t>(PtdRenderer::MaxStamps));
    // The four hidden stamps are used again before copies are made, and the 20 taps beyond the
    // limit add no child.
    EXPECT_EQ(Find("Main/Wall")->ChildCount(), PtdRenderer::MaxStamps);
}
