// Rubbing over a target, scroll strips with cells, and children moving along a path.
#include "PretendSceneFixture.h"

#include "platform/scene/SceneObject.h"
#include "pretend/PtdDragStay.h"
#include "pretend/PtdMovable.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdScrollable.h"
#include "ui/CGestureHandler.h"

#include <gmock/gmock.h>

using namespace PretendTests;
using namespace Tamsel::Pretend;

namespace {
Tamsel::UI::CGestureHandler& GesturesOf(const std::string& name) {
    return *Platform::SceneObject::Find(name)->GetComponent<PtdObject>()->Gestures();
}
Tamsel::UI::SwipeEventData Swipe(Platform::Vec2 d) { return Tamsel::UI::SwipeEventData(d, {0, 0}); }
}  // namespace

TEST_F(PretendSceneTest, RubbingCountsOncePerRunOfTheTargetsTween) {
    WriteScene("S", "s", R"({"name": "Window", "rect": {"size": [400, 400]}, "components": [{"type": "PtdObject"},
            {"type": "TweenScale", "m_tweenData": {"m_id": "shine"},
             "m_type": 2, "m_scaleData": [{"m_scale": [1.1, 1.1], "m_tween": {"m_timeData": {"m_duration": {"m_min": 1, "m_max": 1}}}}]}]},
        {"name": "Sponge", "rect": {"pos": [0, 0], "size": [80, 80]}, "components": [{"type": "PtdObject"},
            {"type": "PtdDragStay", "m_target": "Main/Window", "m_onCollidingTweenId": "shine", "m_maxCount": 3,
             "m_hasCounterEv": true, "m_onIncrementedEv": {"m_eventId": "rub"},
             "m_hasExceedMaxEv": true, "m_onExceedMaxEv": {"m_eventId": "clean"}}]},
        {"name": "Ear", "components": [{"type": "PtdObject"}, {"type": "EventProbe", "m_label": "e",
            "m_receiveEvs": [{"m_type": 1, "m_eventId": "", "m_compareEvType": 1, "m_compareSenderType": 1}]}]})");
    LoadNow("S");
    Frame();
    auto& g = GesturesOf("Sponge");
    g.OnStartSwipeListeners().Emit(Swipe({0, 0}));
    // Rubbing back and forth for 2.5 s, staying on the window.
    for (int i = 0; i < 150; ++i) {
        g.OnSwipingListeners().Emit(Swipe({i % 2 ? 3.0f : -3.0f, 0}));
        Frame();
    }
    // Counted at 0 s, after the first run and after the second (the tween lasts about 1 s), never
    // more than the max.
    EXPECT_EQ(Find("Main/Sponge")->GetComponent<PtdDragStay>()->Counter(), 3);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Ear/e:rub:Global", "Ear/e:rub:Global", "Ear/e:rub:Global",
                                                    "Ear/e:clean:Global"}));
}

TEST_F(PretendSceneTest, AStripScrollsFromItsItemsUntilOneIsLiftedOut) {
    WriteScene("S", "s", R"({"name": "Tray", "components": [{"type": "PtdObject"}], "children": [
            {"name": "Strip", "rect": {"size": [2000, 200]}, "components": [{"type": "PtdScrollable", "m_axis": 0, "m_limit": [-1000, 0]}],
             "children": [
                {"name": "Car", "rect": {"pos": [-600, 0], "size": [150, 150]}, "components": [{"type": "PtdObject"}, {"type": "PtdDraggable"}]},
                {"name": "Bus", "rect": {"pos": [-300, 0], "size": [150, 150]}, "components": [{"type": "PtdObject"}]}]}]})");
    LoadNow("S");
    Frame();
    auto* strip = Find("Main/Tray/Strip")->GetComponent<PtdScrollable>();
    ASSERT_EQ(strip->Cells().size(), 2u);
    auto& bus = GesturesOf("Bus");
    bus.OnStartSwipeListeners().Emit(Swipe({0, 0}));
    bus.OnSwipingListeners().Emit(Swipe({-150, 0}));   // 1.5 pixels a layout unit without a canvas
    bus.OnEndSwipeListeners().Emit(Swipe({0, 0}));
    const float scrolled = Find("Main/Tray/Strip")->Rect().AnchoredPosition().x;
    EXPECT_LT(scrolled, 0.0f);
    for (int i = 0; i < 200; ++i) Frame();   // glides and stops within the limit
    const float rest = Find("Main/Tray/Strip")->Rect().AnchoredPosition().x;
    EXPECT_GE(rest, -1000.0f);
    EXPECT_LE(rest, scrolled);
    // The car is dragged out of the strip: from the next frame its swipes no longer scroll it.
    auto& car = GesturesOf("Car");
    car.OnStartSwipeListeners().Emit(Swipe({0, 0}));
    Frame();
    EXPECT_FALSE(strip->Cells()[0]->IsListenerAdded());
    car.OnSwipingListeners().Emit(Swipe({-150, 0}));
    EXPECT_FLOAT_EQ(Find("Main/Tray/Strip")->Rect().AnchoredPosition().x, rest);
    EXPECT_TRUE(strip->Cells()[1]->IsListenerAdded());
}

TEST_F(PretendSceneTest, ChildrenWalkThePathOneSegmentPerPeriod) {
    WriteScene("S", "s", R"({"name": "Road", "components": [{"type": "PtdObject"}], "children": [
            {"name": "P0", "rect": {"pos": [0, 0]}}, {"name": "P1", "rect": {"pos": [100, 0]}}, {"name": "P2", "rect": {"pos": [100, 300]}},
            {"name": "Lane", "components": [{"type": "PtdMovable", "m_pointReferences": ["Main/Road/P0", "Main/Road/P1", "Main/Road/P2"],
                                             "m_speed": 0.5}],
             "children": [{"name": "Cart", "rect": {"pos": [50, 0]}}]}]})");
    LoadNow("S");
    Frame();   // the scene starts and the units are built: nothing moves yet
    Platform::SceneObject* cart = Find("Main/Road/Lane/Cart");
    EXPECT_EQ(cart->Rect().AnchoredPosition(), (Platform::Vec2{50, 0}));
    Frame(0.5f);   // a quarter of the first segment (2 s a segment) from its middle
    EXPECT_NEAR(cart->Rect().AnchoredPosition().x, 75.0f, 0.01f);
    for (int i = 0; i < 20; ++i) Frame(0.5f);
    EXPECT_NEAR(cart->Rect().AnchoredPosition().x, 100.0f, 0.01f);   // ended at the last point
    EXPECT_NEAR(cart->Rect().AnchoredPosition().y, 300.0f, 0.01f);
}
