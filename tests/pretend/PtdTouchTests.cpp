// Tap cycles, presses, drags, drops with snap-back, sticking and attaching, through the objects'
// gesture recognisers.
#include "PretendSceneFixture.h"

#include "core/TamselEngine.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdDragDrop.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdTappable.h"
#include "ui/CGestureHandler.h"

#include <gmock/gmock.h>

using namespace PretendTests;
using namespace Tamsel::Pretend;
using ::testing::ElementsAre;

namespace {

// By the object's name, wherever a drag has put it.
Tamsel::UI::CGestureHandler& Gestures(const std::string& path) {
    // Keeps what follows the last slash: "Main/Shelf/Apple" gives "Apple". Without a slash rfind
    // returns npos, and adding 1 wraps to 0, so the whole text is kept. Names must therefore be
    // unique in a scene.
    const std::string name = path.substr(path.rfind('/') + 1);
    return *Platform::SceneObject::Find(name)->GetComponent<PtdObject>()->Gestures();
}
// Emits straight to the listeners, so no hit test or timing of a real touch is involved and the
// position given does not matter to these tests.
void Tap(const std::string& path) { Gestures(path).OnTapListeners().Emit(Platform::Vec2{0, 0}); }
void StartDrag(const std::string& path) { Gestures(path).OnStartSwipeListeners().Emit(Tamsel::UI::SwipeEventData({0, 0}, {0, 0})); }
// The delta is in screen pixels and not in layout units: without a canvas above, 150 pixels move
// an object by 100 units.
void DragBy(const std::string& path, Platform::Vec2 screenDelta) {
    Gestures(path).OnSwipingListeners().Emit(Tamsel::UI::SwipeEventData(screenDelta, {0, 0}));
}
void EndDrag(const std::string& path) { Gestures(path).OnEndSwipeListeners().Emit(Tamsel::UI::SwipeEventData({0, 0}, {0, 0})); }
Platform::Vec2 PosOf(Platform::SceneObject* o) { return o->Rect().AnchoredPosition(); }

// A listener for everything from anyone, on its own object.
const char* kEar = R"({"name": "Ear", "components": [{"type": "PtdObject"}, {"type": "EventProbe", "m_label": "e",
    "m_receiveEvs": [{"m_type": 1, "m_eventId": "", "m_compareEvType": 1, "m_compareSenderType": 1}]}]})";

// Builds a lamp that cycles through t0, t1 and t2, plus the listening Ear. extra lands inside the
// PtdTappable component after its list, so it must start with a comma.
std::string Tapper(const std::string& extra) {
    return R"({"name": "Lamp", "components": [{"type": "PtdObject", "m_isSaveable": true}, {"type": "PtdTappable", "m_tapData": [
        {"m_eventId": "t0"}, {"m_eventId": "t1"}, {"m_eventId": "t2"}])" + extra + "}]}," + kEar;
}

}  // namespace

TEST_F(PretendSceneTest, TapsCycleThroughTheirEvents) {
    struct Case {
        const char* extra;
        std::vector<std::string> sent;
    };
    // A tap first steps the index and then sends the entry there. From 0 the taps give t1, t2, t0,
    // t1; from the last entry, 2, they give t0 and then t1.
    const Case cases[] = {
        {"", {"t1", "t2", "t0", "t1"}},
        {R"(, "m_startIdx": 7)", {"t0", "t1"}},    // beyond the list: lowered to its last entry
        {R"(, "m_startIdx": -4)", {"t1", "t2"}},   // negative: the first entry
    };
    int scene = 0;
    for (const Case& c : cases) {
        // A screen id per case: leaving a scene saves its tap index.
        WriteScene("S", "s" + std::to_string(scene++), Tapper(c.extra));
        LoadNow("S");
        Frame();
        // Drops whatever the previous case or the start of the scene left behind, so only this
        // case's taps are compared.
        Received().clear();
        for (std::size_t i = 0; i < c.sent.size(); ++i) Tap("Main/Lamp");
        std::vector<std::string> expected;
        for (const auto& id : c.sent) expected.push_back("Ear/e:" + id + ":Global");
        EXPECT_EQ(Received(), expected) << c.extra;
    }
}

TEST_F(PretendSceneTest, AnEmptyTapListIgnoresTapsAndASavedIndexOutOfRangeRestarts) {
    // kEar is a plain character pointer, which cannot be added to a literal, hence the std::string
    // around it.
    WriteScene("S", "s", R"({"name": "Lamp", "components": [{"type": "PtdObject"}, {"type": "PtdTappable"}]},)" + std::string(kEar));
    LoadNow("S");
    Frame();
    Tap("Main/Lamp");
    EXPECT_TRUE(Received().empty());

    WriteScene("S", "s", Tapper(""));
    Platform::SceneManager::Instance().SetBuildList({"S"});
    LoadNow("S");
    Frame();
    Tap("Main/Lamp");   // t1, index 1 saved
    auto* game = Find("Game")->GetComponent<PtdGameController>();
    // Replaces the index that the tap stored. It has to come after the tap, which would otherwise
    // write over it, and before the save that puts it in the file.
    Obj("Main/Lamp")->ObjectData().InsertPair(KVData("tap_idx0", "-3"));
    game->Save();
    EndApp();
    LoadNow("S");
    Frame();
    Received().clear();
    Tap("Main/Lamp");
    EXPECT_THAT(Received(), ElementsAre("Ear/e:t1:Global"));   // -3 read as 0: the next is t1
}

TEST_F(PretendSceneTest, TheTapIndexIsRestoredAndALockOutIgnoresTaps) {
    // The lock-out lasts 0.5 seconds after a tap.
    WriteScene("S", "s", Tapper(R"(, "m_hasNextTapDelay": true, "m_delayTapTime": 0.5)"));
    LoadNow("S");
    Frame();
    Tap("Main/Lamp");
    Tap("Main/Lamp");   // locked out: nothing
    EXPECT_THAT(Received(), ElementsAre("Ear/e:t1:Global"));
    // Forty frames are about 0.67 seconds, past the lock-out. The next tap sends t2 and not t0, so
    // the ignored tap did not step the index either.
    for (int i = 0; i < 40; ++i) Frame();
    Tap("Main/Lamp");
    EXPECT_THAT(Received(), ElementsAre("Ear/e:t1:Global", "Ear/e:t2:Global"));
    Find("Game")->GetComponent<PtdGameController>()->Save();
    EndApp();
    LoadNow("S");
    Frame();
    // The index of the last event sent is restored: 2, for t2. With the start value it would be 0.
    EXPECT_EQ(Find("Main/Lamp")->GetComponent<PtdTappable>()->Index(), 2);
}

TEST_F(PretendSceneTest, PressesSendExceedEventsByTheirHoldTime) {
    // The bell counts each press from zero and reports its start and release. The horn is
    // additive, so its hold time carries over from one press to the next, and it reports only the
    // exceeding.
    WriteScene("S", "s", R"({"name": "Bell", "components": [{"type": "PtdObject"},
        {"type": "PtdPressable", "m_duration": 1.0, "m_hasExceedEv": true, "m_exceedDurationEv": {"m_eventId": "long"},
         "m_hasReleaseEv": true, "m_releaseEv": {"m_eventId": "up"}, "m_hasStartPressEv": true, "m_startPressEv": {"m_eventId": "down"}}]},
        {"name": "Horn", "components": [{"type": "PtdObject"},
        {"type": "PtdPressable", "m_duration": 1.0, "m_isAdditive": true, "m_hasExceedEv": true, "m_exceedDurationEv": {"m_eventId": "horn"}}]},)" +
                             std::string(kEar));
    LoadNow("S");
    Frame();
    auto& bell = Gestures("Main/Bell");
    bell.OnStartPressListeners().Emit();
    // The 2.5 seconds pass the duration of 1.0 twice, at about 1.0 and 2.0, so "long" is sent
    // twice and the remaining half second sends nothing.
    for (int i = 0; i < 25; ++i) bell.OnPressingListeners().Emit(0.1f);   // 2.5 s
    bell.OnEndPressListeners().Emit(2.5f);
    EXPECT_THAT(Received(), ElementsAre("Ear/e:down:Global", "Ear/e:long:Global", "Ear/e:long:Global", "Ear/e:up:Global"));
    Received().clear();
    auto& horn = Gestures("Main/Horn");
    for (int press = 0; press < 3; ++press) {
        for (int i = 0; i < 6; ++i) horn.OnPressingListeners().Emit(0.1f);   // 0.6 s each
        horn.OnEndPressListeners().Emit(0.6f);
        // Received() is not cleared between presses, so the count is a running one. The horn's
        // total goes 0.6, 1.2, 1.8: only the second press passes 1.0, and the third is still short
        // of 2.0.
        EXPECT_EQ(Received().size(), press == 0 ? 0u : 1u) << press;
    }
}

namespace {
// The apple sits inside a shelf that is itself 300 units up, so lifting it out changes its parent
// and its local position. dropExtra lands inside the PtdDragDrop component and must start with a
// comma.
std::string DragScene(const std::string& dropExtra = "") {
    return R"({"name": "Shelf", "rect": {"pos": [0, 300]}, "components": [{"type": "PtdObject"}], "children": [
            {"name": "Apple", "rect": {"pos": [100, 0], "size": [100, 100]}, "components": [{"type": "PtdObject", "m_isSaveable": true},
                {"type": "PtdDragDrop", "m_dropTarget": "Main/Basket", "m_snapBackDuration": 0.25,
                 "m_hasBeginEv": true, "m_beginEv": {"m_eventId": "lift"}, "m_hasEndEv": true, "m_endEv": {"m_eventId": "drop"},
                 "m_hasSuccessDropEv": true, "m_successDropEv": {"m_eventId": "yes"})" + dropExtra + R"(}]}]},
        {"name": "Basket", "rect": {"pos": [0, -500], "size": [300, 200]}, "components": [{"type": "PtdObject"}]},)" +
           std::string(kEar);
}
}  // namespace

TEST_F(PretendSceneTest, AMissedDropSnapsBackUnderItsParentAndABusyObjectCannotBeTaken) {
    WriteScene("S", "s", DragScene());
    LoadNow("S");
    Frame();
    PtdObject* apple = Obj("Main/Shelf/Apple");
    PtdObject* shelf = Obj("Main/Shelf");
    ASSERT_EQ(apple->Parent(), shelf);
    StartDrag("Main/Shelf/Apple");
    EXPECT_EQ(apple->Parent(), nullptr);
    EXPECT_EQ(apple->GetSceneObject().Parent(), Find("Main"));   // lifted into the drag root
    EXPECT_TRUE(apple->IsInAction());
    DragBy("Main/Shelf/Apple", {150, -150});   // no canvas above: 1.5 pixels a layout unit
    // Under "Main" the apple starts at (100, 300), its own place plus the shelf's. The drag adds
    // (100, -100), which gives (200, 200), far above the basket.
    EXPECT_EQ(PosOf(&apple->GetSceneObject()), (Platform::Vec2{200, 200}));
    EndDrag("Main/Shelf/Apple");
    EXPECT_THAT(Received(), ElementsAre("Ear/e:lift:Global", "Ear/e:drop:Global"));
    // The apple belongs to the shelf again at once, while the glide back is still running. That is
    // why it is still in action below.
    EXPECT_EQ(apple->Parent(), shelf);
    EXPECT_EQ(apple->GetSceneObject().Parent(), Find("Main/Shelf"));
    EXPECT_TRUE(apple->IsInAction());
    StartDrag("Main/Shelf/Apple");   // snapping back: refused
    DragBy("Main/Shelf/Apple", {30, 0});
    EndDrag("Main/Shelf/Apple");
    // The refused drag sent neither "lift" nor "drop", so the count is still that of the first
    // drag.
    EXPECT_EQ(Received().size(), 2u);
    // Twenty frames are about 0.33 seconds, longer than the 0.25 seconds of the snap-back.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(apple->IsInAction());
    EXPECT_EQ(PosOf(&apple->GetSceneObject()), (Platform::Vec2{100, 0}));
}

TEST_F(PretendSceneTest, ADropOnTheTargetStaysOrGlidesBackWhenAsked) {
    // Both runs drop at the same place and expect the same events. They differ only in where the
    // apple comes to rest.
    for (bool snapBack : {false, true}) {
        WriteScene("S", "s", DragScene(snapBack ? R"(, "m_snapBackOnSuccess": true)" : ""));
        LoadNow("S");
        Frame();
        Received().clear();
        PtdObject* apple = Obj("Main/Shelf/Apple");
        StartDrag("Main/Shelf/Apple");
        // The apple is placed directly. It hangs under "Main" while dragged, so these coordinates
        // compare with the basket's: (10, -480) lies within its 300 by 200 around (0, -500).
        apple->GetSceneObject().Rect().SetAnchoredPosition({10, -480});
        EndDrag("Main/Shelf/Apple");
        EXPECT_THAT(Received(), ElementsAre("Ear/e:lift:Global", "Ear/e:drop:Global", "Ear/e:yes:Global"));
        for (int i = 0; i < 20; ++i) Frame();
        // Even when it glides back the apple does not become the shelf's again, unlike after a
        // missed drop.
        EXPECT_EQ(apple->Parent(), nullptr);
        EXPECT_EQ(PosOf(&apple->GetSceneObject()), snapBack ? (Platform::Vec2{100, 0}) : (Platform::Vec2{10, -480}));
    }
}

namespace {
// The basket's collider area is its child Hole. A ball over it makes the basket's trigger send
// "in", which the ball's stickable answers by moving to the centre of the area with an offset of
// -10 in y, then sending "stuck".
std::string StickScene() {
    return R"({"name": "Basket", "rect": {"pos": [0, -500], "size": [300, 200]}, "components": [
            {"type": "PtdObject", "m_isSaveable": true},
            {"type": "PtdCollider", "m_colliders": [{"m_id": "basket", "m_area": "Main/Basket/Hole"}],
             "m_collisionTriggers": [{"m_colliderId": "ball", "m_otherColliderId": "basket",
                                      "m_senderEv": {"m_senderId": "basket", "m_eventId": "in"}}]}],
         "children": [{"name": "Hole", "rect": {"pos": [0, 20], "size": [300, 160]}}]},
        {"name": "Ball", "rect": {"pos": [0, 300], "size": [100, 100]}, "components": [
            {"type": "PtdObject", "m_isSaveable": true},
            {"type": "PtdCollider", "m_colliders": [{"m_id": "ball", "m_area": "Main/Ball"}]},
            {"type": "PtdDraggable"},
            {"type": "PtdStickable", "m_stickEvs": [{"m_eventId": "in", "m_centerToParent": true, "m_offset": [0, -10],
                                                      "m_onStickedEv": {"m_eventId": "stuck"}}]}]},)" +
           std::string(kEar);
}
}  // namespace

TEST_F(PretendSceneTest, ADropIntoTheBasketSticksAndIsRestoredThereAfterARestart) {
    WriteScene("S", "s", StickScene());
    LoadNow("S");
    Frame();
    PtdObject* ball = Obj("Main/Ball");
    StartDrag("Main/Ball");
    // Hole is centred at (0, -480) on the screen layout and reaches 80 units up and down, so this
    // point is inside it but off its centre.
    ball->GetSceneObject().Rect().SetAnchoredPosition({40, -470});
    EndDrag("Main/Ball");
    Frame();   // the collision task finds the basket
    EXPECT_EQ(ball->Parent(), Obj("Main/Basket"));
    // The two parents differ: the owning object is the basket, but in the scene tree the ball
    // hangs under the collider's area.
    EXPECT_EQ(ball->GetSceneObject().Parent(), Find("Main/Basket/Hole"));
    EXPECT_TRUE(ball->IsInAction());
    for (int i = 0; i < 15; ++i) Frame();   // 0.2 s
    EXPECT_FALSE(ball->IsInAction());
    // The position is relative to Hole: its centre plus the offset, whatever the point of the drop
    // was.
    EXPECT_EQ(PosOf(&ball->GetSceneObject()), (Platform::Vec2{0, -10}));
    EXPECT_THAT(Received(), ElementsAre("Ear/e:in:Global", "Ear/e:stuck:Global"));
    ASSERT_NE(ball->ObjectData().TryGetPair("collider_area"), nullptr);
    // The record names the collider by its id and not by the path of its area.
    EXPECT_EQ(ball->ObjectData().TryGetPair("collider_area")->v, "basket");

    Find("Game")->GetComponent<PtdGameController>()->Save();
    EndApp();
    LoadNow("S");
    Frame();
    // The earlier pointer belonged to the scene that has ended, so the ball is looked up again,
    // now at its restored place in the tree.
    ball = Obj("Main/Basket/Hole/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Parent(), Obj("Main/Basket"));
    EXPECT_EQ(PosOf(&ball->GetSceneObject()), (Platform::Vec2{0, -10}));
    // Lifted out again: no longer the basket's.
    StartDrag("Main/Basket/Hole/Ball");
    EXPECT_EQ(ball->Parent(), nullptr);
}

TEST_F(PretendSceneTest, AnAttachEventPutsTheObjectIntoItsAreaAndARestartKeepsIt) {
    // The attach entry gives the owner and the place apart: m_parent is the tree, m_parentArea the
    // branch below it. The bird starts elsewhere, so being found under the branch proves the move.
    WriteScene("S", "s", R"({"name": "Tree", "rect": {"pos": [0, 400]}, "components": [{"type": "PtdObject"}],
            "children": [{"name": "Branch", "rect": {"pos": [50, 50]}}]},
        {"name": "Bird", "rect": {"pos": [-300, -300]}, "components": [{"type": "PtdObject", "m_isSaveable": true},
            {"type": "PtdAttachable", "m_attachEvs": [{"m_type": 1, "m_eventId": "perch", "m_compareSenderType": 1,
                "m_parent": "Main/Tree", "m_parentArea": "Main/Tree/Branch", "m_onAttachedEv": {"m_eventId": "sat"}}]}]},)" +
                             std::string(kEar));
    LoadNow("S");
    Frame();
    // Ear sends this although the bird listens, so the entry must accept other senders. No frame
    // is run before the checks: the attachment happens during the delivery.
    Probe("Main/Ear")->Send("perch");
    PtdObject* bird = Obj("Main/Tree/Branch/Bird");
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->Parent(), Obj("Main/Tree"));
    // What is recorded is the id of the attach event, not the parent's path.
    EXPECT_EQ(bird->ObjectData().TryGetPair("stick_to_other")->v, "perch");
    Find("Game")->GetComponent<PtdGameController>()->Save();
    EndApp();
    LoadNow("S");
    Frame();
    // After the restart "perch" is not sent again, so the bird can only be on the branch because
    // of its saved record.
    bird = Obj("Main/Tree/Branch/Bird");
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->Parent(), Obj("Main/Tree"));
}
