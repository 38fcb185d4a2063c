// Collision after drops: triggers, pending tasks, sticking pairs and the area provider.
#include "PretendSceneFixture.h"

#include "platform/scene/SceneObject.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdCollisionController.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/SaveKeys.h"

#include <gmock/gmock.h>

using namespace PretendTests;
using namespace Tamsel::Pretend;
using ::testing::ElementsAre;

namespace {

// A basket with the area "basket" (trigger on the basket: ball into basket sends "in"), a ball
// with the area "ball" and a probe for "in", and a second ball far to the side.
std::string BasketScene(const std::string& ballPos, const std::string& ballCollider = "") {
    // The basket is centred at (0, -500) and 300 x 200 in size, so it spans y from -600 to -400,
    // and "Hole" covers it fully. The ball is 100 x 100, so it reaches 50 units to each side of
    // ballPos. The text of ballCollider lands inside the ball's PtdCollider after m_colliders and
    // must therefore begin with a comma. The probe has one record per scope, so the log shows by
    // which way "in" arrived.
    return R"({"name": "Basket", "rect": {"pos": [0, -500], "size": [300, 200]}, "components": [
            {"type": "PtdObject"},
            {"type": "PtdCollider", "m_colliders": [{"m_id": "basket", "m_area": "Main/Basket/Hole"}],
             "m_collisionTriggers": [{"m_colliderId": "ball", "m_otherColliderId": "basket",
                                      "m_senderEv": {"m_senderId": "basket", "m_eventId": "in"}}]}],
         "children": [{"name": "Hole", "rect": {"size": [300, 200]}}]},
        {"name": "Ball", "rect": {"pos": )" + ballPos + R"(, "size": [100, 100]}, "components": [
            {"type": "PtdObject"},
            {"type": "PtdCollider", "m_colliders": [{"m_id": "ball", "m_area": "Main/Ball"}])" + ballCollider + R"(},
            {"type": "EventProbe", "m_label": "p", "m_receiveEvs": [{"m_eventId": "in"}, {"m_type": 2, "m_eventId": "in", "m_compareSenderType": 1}, {"m_type": 1, "m_eventId": "in", "m_compareSenderType": 1}]}]})";
}

// Relies on the collision controller being the first in the game's list. In any other order the
// cast gives null, which the tests here would dereference.
PtdCollisionController* Collisions() {
    return dynamic_cast<PtdCollisionController*>(Game()->Controllers()[0].get());
}

}  // namespace

TEST_F(PretendSceneTest, DropIntoTheBasketFiresTheTriggerOnBothSides) {
    WriteScene("S", "s", BasketScene("[20, -450]"));
    LoadNow("S");
    Frame();
    // Calling this directly stands for letting go of the ball, with no pointer input needed. It
    // leaves a task behind, and the next frame compares the areas and sends the event.
    Game()->ProcessComponentInteraction(*Obj("Main/Ball"));
    ASSERT_EQ(Collisions()->Tasks().size(), 1u);
    Frame();
    // Straight to the ball (Internal), then the basket's broadcast reaches it as Global.
    EXPECT_THAT(Received(), ElementsAre("Ball/p:in:Internal", "Ball/p:in:Global"));
    EXPECT_TRUE(Collisions()->Tasks().empty());
}

TEST_F(PretendSceneTest, AMissedDropStaysPendingUntilTheAreasMeet) {
    WriteScene("S", "s", BasketScene("[20, 300]"));   // same column, far above
    LoadNow("S");
    Frame();
    Game()->ProcessComponentInteraction(*Obj("Main/Ball"));
    // Two frames without contact: the ball's lower edge is at 250 and the basket's top at -400.
    // The task must survive both.
    Frame();
    Frame();
    EXPECT_TRUE(Received().empty());
    ASSERT_EQ(Collisions()->Tasks().size(), 1u);
    // The ball is moved without a new drop, so the hit can only come from the task still waiting.
    // At y = -420 it spans -470 to -370 and reaches 70 units into the basket.
    Find("Main/Ball")->Rect().SetAnchoredPosition({20, -420});
    Frame();
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_TRUE(Collisions()->Tasks().empty());
}

TEST_F(PretendSceneTest, AnObjectKeepsOnePendingTaskAndAnInactiveColliderQueuesNone) {
    WriteScene("S", "s", BasketScene("[20, 300]"));
    LoadNow("S");
    Frame();
    PtdObject* ball = Obj("Main/Ball");
    Game()->ProcessComponentInteraction(*ball);
    Game()->ProcessComponentInteraction(*ball);
    Game()->ProcessComponentInteraction(*ball);
    // Three drops of one object share one task. With a task for each, the trigger would fire three
    // times once the areas meet.
    ASSERT_EQ(Collisions()->Tasks().size(), 1u);
    Find("Main/Ball")->Rect().SetAnchoredPosition({20, -420});
    Frame();
    // This second frame would show a task that stayed in the list after its hit and fired again.
    Frame();
    EXPECT_EQ(Received().size(), 2u);   // one stick, not three

    // The list is empty and the ball still overlaps the basket, so an empty list after the next
    // drop shows that the inactive collider queued nothing.
    Find("Main/Ball")->GetComponent<PtdCollider>()->SetIsActive(false);
    Game()->ProcessComponentInteraction(*ball);
    EXPECT_TRUE(Collisions()->Tasks().empty());
}

TEST_F(PretendSceneTest, ObjectsInOneParentDoNotCollide) {
    // Both balls sit in the basket (framework parent): they overlap but never collide.
    WriteScene("S", "s", R"({"name": "Basket", "components": [{"type": "PtdObject"}], "children": [
        {"name": "A", "rect": {"size": [100, 100]}, "components": [{"type": "PtdObject"},
            {"type": "PtdCollider", "m_colliders": [{"m_id": "a", "m_area": "Main/Basket/A"}],
             "m_collisionTriggers": [{"m_colliderId": "", "m_comparisonCollider": 1, "m_otherColliderId": "", "m_comparisonOther": 1,
                                      "m_senderEv": {"m_eventId": "hit"}}]},
            {"type": "EventProbe", "m_label": "p", "m_receiveEvs": [{"m_eventId": "hit"}]}]},
        {"name": "B", "rect": {"size": [100, 100]}, "components": [{"type": "PtdObject"},
            {"type": "PtdCollider", "m_colliders": [{"m_id": "b", "m_area": "Main/Basket/B"}]}]}]})");
    LoadNow("S");
    Frame();
    Game()->ProcessComponentInteraction(*Obj("Main/Basket/A"));
    // The areas cover each other completely, since both balls are 100 x 100 at the default
    // position, and the trigger takes any id on either side. The shared framework parent is what
    // holds the event back.
    Frame();
    EXPECT_TRUE(Received().empty());
    // The drop from before is still pending, so changing the parent is enough to let it fire in
    // the next frame.
    Obj("Main/Basket/A")->SetParent(nullptr);   // lifted out of the basket
    Frame();
    EXPECT_THAT(Received(), ElementsAre("A/p:hit:Internal"));   // the broadcast from A itself
}

TEST_F(PretendSceneTest, TheColliderTellsARestoredObjectWhichAreaItSitsIn) {
    WriteScene("S", "s", BasketScene("[20, 300]"));
    LoadNow("S");
    Frame();
    auto* collider = Find("Main/Basket")->GetComponent<PtdCollider>();
    SaveObjectData record("Ball");
    record.InsertPair(KVData(SaveKeys::Parent, "basket"));   // Match rule for the parent id
    record.InsertPair(KVData(SaveKeys::ColliderArea, "BASKET"));
    // The record is built by hand, so no save file is needed. Both ids differ from the scene's in
    // case, "basket" for "Basket" and "BASKET" for "basket", and must still match.
    auto area = collider->ProvideData(record);
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->m_area, Find("Main/Basket/Hole"));
    // No area of that id: nothing, so another provider may answer.
    record.InsertPair(KVData(SaveKeys::ColliderArea, "lid"));
    EXPECT_FALSE(collider->ProvideData(record).has_value());
    // Asking through the game also comes back empty, as no other provider in this scene knows the
    // area "lid".
    EXPECT_FALSE(Game()->GetProviderData<ParentAreaData>(record).has_value());
    record.InsertPair(KVData(SaveKeys::Parent, "Other"));
    EXPECT_FALSE(collider->ProvideData(record).has_value());
}

TEST_F(PretendSceneTest, RuntimeAreasAreBuiltAtTheBottomOfTheirReference) {
    WriteScene("S", "s", R"({"name": "Box", "rect": {"size": [200, 100]}, "components": [{"type": "PtdObject"},
        {"type": "PtdCollider", "m_hasRuntimeCollider": true, "m_runtimeColliders": [
            {"m_reference": "Main/Box", "m_parent": "Main/Box", "m_id": "feet", "m_sizeMultiplier": [0.5, 0.2], "m_anchor": 2}]}]})");
    LoadNow("S");
    Frame();
    auto* collider = Find("Main/Box")->GetComponent<PtdCollider>();
    // The file lists no m_colliders, so this one entry is the area built at run time. Its object
    // takes its name from m_id and hangs under m_parent, which gives the path "Main/Box/feet".
    ASSERT_EQ(collider->Colliders().size(), 1u);
    Platform::SceneObject* feet = Find("Main/Box/feet");
    ASSERT_EQ(collider->Colliders()[0].m_area, feet);
    // 200 x 100 times (0.5, 0.2) is 100 x 20. The box's lower edge is 50 below its centre, and
    // half the area's height is 10, so the area's centre lies at -50 + 10 = -40.
    EXPECT_EQ(feet->Rect().Size(), (Platform::Vec2{100, 20}));
    EXPECT_EQ(feet->Rect().AnchoredPosition(), (Platform::Vec2{0, -40}));
}
