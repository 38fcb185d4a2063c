// Pointer-event semantics: targets, release order, drag threshold and the end of click eligibility,
// coalesced deltas, capture by a PointerEventSource of the kinds it listens to, early release of a
// button inside a draggable area, several pointers.
#include "UiTestSupport.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using namespace UiTest;

std::vector<std::string> g_log;

// Records every pointer event it receives as "<object>:<kind>" (drags with their delta).
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    FERN_COMPONENT(Recorder)
public:
    bool throwOnDown = false;
    void OnPointerDown(const PointerEventData&) override {
        Add("down");
        if (throwOnDown) throw std::runtime_error("handler failure");
    }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnBeginDrag(const PointerEventData& d) override { Add("begin" + Delta(d)); }
    void OnDrag(const PointerEventData& d) override { Add("drag" + Delta(d)); }
    void OnEndDrag(const PointerEventData&) override { Add("end"); }

private:
    static std::string Delta(const PointerEventData& d) {
        return "(" + std::to_string(static_cast<int>(d.delta.x)) + "," + std::to_string(static_cast<int>(d.delta.y)) + ")";
    }
    void Add(const std::string& what) { g_log.push_back(Name() + ":" + what); }
};
void Recorder::Describe(TypeBuilder<Recorder>&) {}

// Handles drags only (a scroll strip).
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    FERN_COMPONENT(DragOnly)
public:
    void OnBeginDrag(const PointerEventData&) override { g_log.push_back(Name() + ":begin"); }
    void OnDrag(const PointerEventData&) override { g_log.push_back(Name() + ":drag"); }
    void OnEndDrag(const PointerEventData&) override { g_log.push_back(Name() + ":end"); }
};
void DragOnly::Describe(TypeBuilder<DragOnly>&) {}

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        g_log.clear();
        canvas = MakeCanvas(200, 200);
    }
    void TearDown() override { ResetAll(); }

    template <class F>
    void Frame(F&& feed) {
        Input::BeginFrame();
        feed();
        es.ProcessFrame();
    }
    void MouseDown(Vec2 p) { Frame([&] { Input::FeedMouseButton(true, p); }); }
    void MouseTo(Vec2 p) { Frame([&] { Input::FeedMouseMotion(p); }); }
    void MouseUp(Vec2 p) { Frame([&] { Input::FeedMouseButton(false, p); }); }

    EventSystem es;
    SceneObject* canvas = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, TapClicksAfterUp) {
    MakeImage("A", canvas, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Recorder>();
    MouseDown({100, 100});
    MouseUp({100, 100});
    EXPECT_EQ(g_log, (Log{"A:down", "A:up", "A:click"}));
}

TEST_F(EventSystemTest, ReleaseOrderAfterDragIsUpThenEndDragWithoutAClick) {
    MakeImage("A", canvas, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Recorder>();
    MouseDown({100, 100});
    MouseTo({104, 100});   // below the threshold: nothing reported
    MouseTo({112, 100});   // crosses it: begin and drag with this frame's delta only
    MouseTo({120, 103});
    MouseUp({121, 103});   // over the pressed element, but the press became a drag
    EXPECT_EQ(g_log, (Log{"A:down", "A:begin(8,0)", "A:drag(8,0)", "A:drag(8,3)", "A:up", "A:end"}));
}

TEST_F(EventSystemTest, NoClickWhenReleasedOverAnotherElement) {
    MakeImage("A", canvas, {-50, 0}, {80, 80})->GetSceneObject().AddComponent<Recorder>();
    MakeImage("B", canvas, {50, 0}, {80, 80})->GetSceneObject().AddComponent<Recorder>();
    MouseDown({50, 100});
    MouseTo({150, 100});
    MouseUp({150, 100});
    EXPECT_EQ(g_log, (Log{"A:down", "A:begin(100,0)", "A:drag(100,0)", "A:up", "A:end"}));
}

TEST_F(EventSystemTest, DragDeltasAreCoalescedPerFrame) {
    MakeImage("A", canvas, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Recorder>();
    MouseDown({100, 100});
    Frame([] {
        Input::FeedMouseMotion({105, 100});
        Input::FeedMouseMotion({110, 102});
        Input::FeedMouseMotion({115, 104});
    });
    Frame([] {
        Input::FeedMouseMotion({116, 104});
        Input::FeedMouseMotion({118, 101});
    });
    Frame([] {});   // no movement: no drag event
    EXPECT_EQ(g_log, (Log{"A:down", "A:begin(15,4)", "A:drag(15,4)", "A:drag(3,-3)"}));
}

TEST_F(EventSystemTest, ButtonInsideDraggableAreaIsReleasedWhenTheAreaTakesTheDrag) {
    Image* strip = MakeImage("Strip", canvas, {0, 0}, {200, 100});
    strip->GetSceneObject().AddComponent<DragOnly>();
    Image* img = MakeImage("Button", &strip->GetSceneObject(), {0, 0}, {50, 50});
    auto* button = img->GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button->AddOnClick([&] { ++clicks; });

    // A tap on the button clicks it; the strip sees nothing.
    MouseDown({100, 100});
    EXPECT_TRUE(button->IsPressed());
    MouseUp({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(g_log.empty());

    // A drag that starts on the button belongs to the strip: the button is let go at once and
    // never clicked, even when the pointer comes back and lifts over it.
    MouseDown({100, 100});
    MouseTo({120, 100});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(g_log, (Log{"Strip:begin", "Strip:drag"}));
    MouseTo({100, 100});
    MouseUp({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g_log, (Log{"Strip:begin", "Strip:drag", "Strip:drag", "Strip:end"}));
}

TEST_F(EventSystemTest, PointerEventSourceCapturesEveryKindForItsSubtree) {
    SceneObject* area = MakeElement("Area", canvas, {0, 0}, {200, 200});
    auto* source = area->AddComponent<PointerEventSource>();
    MakeImage("Child", area, {0, 0}, {100, 100});   // no handlers of its own
    std::vector<std::string> seen;
    const std::uint64_t key = 42;
    source->AddListener(PointerEventKind::PointerClick, key, [&](const PointerEventData&) { seen.push_back("click-old"); });
    // Registering the same key again replaces the first reaction: it never runs twice.
    source->AddListener(PointerEventKind::PointerClick, key, [&](const PointerEventData& d) {
        seen.push_back("click@" + std::to_string(static_cast<int>(d.position.x)));
    });
    source->AddListener(PointerEventKind::PointerDown, key, [&](const PointerEventData&) { seen.push_back("down"); });
    source->AddListener(PointerEventKind::EndDrag, key, [&](const PointerEventData&) { seen.push_back("end"); });
    Subscription up = source->Subscribe(PointerEventKind::PointerUp, [&](const PointerEventData&) { seen.push_back("up"); });
    EXPECT_EQ(source->ListenerCount(PointerEventKind::PointerClick), 1);
    EXPECT_TRUE(source->HasEntry(PointerEventKind::PointerDown));
    EXPECT_FALSE(source->HasEntry(PointerEventKind::Drag));

    MouseDown({100, 100});
    MouseUp({100, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click@100"}));

    up.Reset();
    seen.clear();
    MouseDown({100, 100});
    MouseTo({130, 100});
    MouseUp({130, 100});
    // The end-drag listener makes the source the drag target; a press that became a drag is no click.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "end"}));
}

TEST_F(EventSystemTest, SubscriptionOutlivingItsSourceIsHarmless) {
    SceneObject* item = &MakeImage("Item", canvas, {0, 0}, {100, 100})->GetSceneObject();
    auto* source = item->AddComponent<PointerEventSource>();
    int downs = 0;
    Subscription sub = source->Subscribe(PointerEventKind::PointerDown, [&](const PointerEventData&) {
        ++downs;
        item->Destroy();   // a listener tearing its own view down
    });
    MouseDown({100, 100});
    EXPECT_EQ(downs, 1);
    MouseUp({100, 100});
    SceneManager::Instance().EndOfFrame();
    sub.Reset();   // the source is gone: nothing to remove, nothing touched
    MouseDown({100, 100});
    EXPECT_EQ(downs, 1);
}

TEST_F(EventSystemTest, NearestHandlerOfEachKindReceivesIt) {
    Image* parent = MakeImage("Parent", canvas, {0, 0}, {200, 200});
    parent->GetSceneObject().AddComponent<Recorder>();
    Image* child = MakeImage("Child", &parent->GetSceneObject(), {0, 0}, {50, 50});
    child->GetSceneObject().AddComponent<DragOnly>();
    MouseDown({100, 100});
    MouseTo({115, 100});
    MouseUp({115, 100});
    // Press goes to the parent (the nearest down handler), the drag to the child; the parent is
    // released when the child takes the drag and so gets no click.
    EXPECT_EQ(g_log, (Log{"Parent:down", "Child:begin", "Parent:up", "Child:drag", "Child:end"}));
}

TEST_F(EventSystemTest, FingersAreIndependentPointers) {
    MakeImage("A", canvas, {-50, 0}, {80, 80})->GetSceneObject().AddComponent<Recorder>();
    MakeImage("B", canvas, {50, 0}, {80, 80})->GetSceneObject().AddComponent<Recorder>();
    Frame([] {
        Input::FeedTouch(7, TouchPhase::Began, {50, 100});
        Input::FeedTouch(9, TouchPhase::Began, {150, 100});
    });
    Frame([] { Input::FeedTouch(7, TouchPhase::Moved, {50, 130}); });
    Frame([] {
        Input::FeedTouch(9, TouchPhase::Ended, {150, 100});
        Input::FeedTouch(7, TouchPhase::Ended, {50, 130});
    });
    EXPECT_EQ(g_log, (Log{"A:down", "B:down", "A:begin(0,30)", "A:drag(0,30)", "A:up", "A:end", "B:up", "B:click"}));
}

TEST_F(EventSystemTest, CancelledOrVanishedPointerGetsUpAndEndButNoClick) {
    MakeImage("A", canvas, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Recorder>();
    Frame([] { Input::FeedTouch(1, TouchPhase::Began, {100, 100}); });
    Frame([] { Input::FeedTouch(1, TouchPhase::Cancelled, {100, 100}); });
    EXPECT_EQ(g_log, (Log{"A:down", "A:up"}));

    g_log.clear();
    MouseDown({100, 100});
    MouseTo({120, 100});
    // A finger arrives while the mouse is held: the mouse pointer leaves the list.
    Frame([] { Input::FeedTouch(2, TouchPhase::Began, {10, 10}); });
    EXPECT_EQ(g_log, (Log{"A:down", "A:begin(20,0)", "A:drag(20,0)", "A:up", "A:end"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenInteractableThroughItsGroups) {
    SceneObject* panel = MakeElement("Panel", canvas, {0, 0}, {200, 200});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* button = MakeImage("Button", panel, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button->AddOnClick([&] { ++clicks; });
    const auto tap = [&] {
        MouseDown({100, 100});
        MouseUp({100, 100});
    };
    tap();
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    button->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    sub.Reset();
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, QuickTapsWithinOneFrameAreEachDelivered) {
    MakeImage("A", canvas, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Recorder>();
    Frame([] {
        Input::FeedMouseButton(true, {100, 100});
        Input::FeedMouseButton(false, {100, 100});
    });
    EXPECT_EQ(g_log, (Log{"A:down", "A:up", "A:click"}));
    g_log.clear();
    MouseDown({100, 100});
    Frame([] {   // up and down again before the next frame
        Input::FeedMouseButton(false, {100, 100});
        Input::FeedMouseButton(true, {100, 100});
    });
    EXPECT_EQ(g_log, (Log{"A:down", "A:up", "A:click", "A:down"}));
    EXPECT_TRUE(es.IsPointerPressed(0));
}

TEST_F(EventSystemTest, ThrowingHandlerEndsOnlyItsOwnCall) {
    auto* rec = MakeImage("A", canvas, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Recorder>();
    rec->throwOnDown = true;
    MouseDown({100, 100});
    MouseUp({100, 100});
    EXPECT_EQ(g_log, (Log{"A:down", "A:up", "A:click"}));
}

// Passing the drag threshold ends click eligibility whoever takes the drag: nobody (a button alone)
// or the pressed element itself (a button whose pointer source follows drags).
TEST_F(EventSystemTest, PressThatPassedTheDragThresholdIsNeverAClick) {
    struct Case {
        bool withSource;
        float distance;
        int clicks;
        int drags;
    };
    const Case cases[] = {{false, 4, 1, 0}, {false, 40, 0, 0}, {true, 4, 1, 0}, {true, 40, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.withSource ? "with a source, " : "alone, ") + std::to_string(c.distance) + " px");
        ResetAll();
        canvas = MakeCanvas(200, 200);
        es.SetDragThreshold(10);
        SceneObject* o = &MakeImage("Button", canvas, {0, 0}, {100, 100})->GetSceneObject();
        auto* button = o->AddComponent<Button>();
        int clicks = 0, drags = 0;
        auto sub = button->AddOnClick([&] { ++clicks; });
        Subscription drag;
        if (c.withSource)
            drag = o->AddComponent<PointerEventSource>()->Subscribe(PointerEventKind::Drag, [&](const PointerEventData&) { ++drags; });
        MouseDown({80, 100});
        MouseTo({80 + c.distance, 100});
        MouseUp({80 + c.distance, 100});   // still inside the button
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(drags, c.drags);
        EXPECT_FALSE(button->IsPressed());
    }
}

// A source claims only the kinds it has listeners for: a tap-only child leaves the drag to the
// parent that listens for drags, and a source without listeners takes nothing at all.
TEST_F(EventSystemTest, PointerEventSourceClaimsOnlyTheKindsItListensFor) {
    SceneObject* strip = MakeElement("Strip", canvas, {0, 0}, {200, 100});
    strip->AddComponent<DragOnly>();
    SceneObject* item = &MakeImage("Item", strip, {0, 0}, {50, 50})->GetSceneObject();
    auto* source = item->AddComponent<PointerEventSource>();
    EXPECT_EQ(EventSystem::FindHandler(item, PointerEventKind::PointerClick), nullptr);
    EXPECT_EQ(EventSystem::FindHandler(item, PointerEventKind::Drag), strip);
    int taps = 0;
    Subscription tap = source->Subscribe(PointerEventKind::PointerClick, [&](const PointerEventData&) { ++taps; });
    EXPECT_EQ(EventSystem::FindHandler(item, PointerEventKind::PointerClick), item);
    EXPECT_EQ(EventSystem::FindHandler(item, PointerEventKind::Drag), strip);
    MouseDown({100, 100});
    MouseTo({130, 100});
    MouseUp({130, 100});
    EXPECT_EQ(g_log, (Log{"Strip:begin", "Strip:drag", "Strip:end"}));
    EXPECT_EQ(taps, 0);
    MouseDown({100, 100});
    MouseUp({100, 100});
    EXPECT_EQ(taps, 1);
    Subscription end = source->Subscribe(PointerEventKind::EndDrag, [](const PointerEventData&) {});
    EXPECT_EQ(EventSystem::FindHandler(item, PointerEventKind::Drag), item);
    end.Reset();
    EXPECT_EQ(EventSystem::FindHandler(item, PointerEventKind::Drag), strip);
}

TEST_F(EventSystemTest, ThresholdIsASetting) {
    MakeImage("A", canvas, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Recorder>();
    es.SetDragThreshold(30);
    MouseDown({100, 100});
    MouseTo({120, 100});
    MouseTo({129, 100});
    EXPECT_EQ(g_log, (Log{"A:down"}));
    MouseTo({131, 100});
    EXPECT_EQ(g_log, (Log{"A:down", "A:begin(2,0)", "A:drag(2,0)"}));
    EXPECT_EQ(es.DragTargetOf(0), canvas->Child(0));
}

}  // namespace
