// Lifecycle order: Awake/OnEnable on creation and activation, Start before the first Update,
// no updates while inactive, routines stopped with their owner, exceptions contained.
#include "SceneTestSupport.h"

namespace SceneTests {
namespace {

using Platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Attaches Recorder components to objects, switches the objects on and off, runs frames, and
// compares the callbacks logged under an object's name with an exact list. The log accumulates, so
// expected lists grow through a test: a repeated entry is a repeated callback, and an absent one
// shows that a callback did not fire. Awake and OnEnable are expected during creation or
// activation, while Start and Update need a call to Frame. The routine tests count steps instead
// of events.
class LifecycleTest : public SceneTest {};

// The loop has no exit, but every round suspends at co_await, so control returns to the scheduler.
// The coroutine keeps the reference and not a copy, so the caller's counter must outlive the
// routine.
Platform::Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await Platform::WaitNextFrame{};
    }
}

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Recorder>();
    // No frame has run yet, so both callbacks came from within AddComponent.
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable"));
    Frame();
    Frame();
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable", "Start", "Update", "Update"));
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenWhenFirstActivatedAndNotUpdatedWhileInactive) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C", parent);
    parent->SetActive(false);
    // The parent is already off when the component is added, which is why not even Awake fires.
    // The child's own switch is still on; only its state in the hierarchy is inactive.
    child->AddComponent<Recorder>();
    Frame();
    EXPECT_THAT(EventsOf("C"), IsEmpty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_THAT(EventsOf("C"), ElementsAre("Awake", "OnEnable"));
    Frame();
    // A second off and on gives OnDisable and OnEnable only. Awake and Start happen once per
    // component, and the frame in between adds no Update.
    parent->SetActive(false);
    Frame();
    parent->SetActive(true);
    Frame();
    EXPECT_THAT(EventsOf("C"),
                ElementsAre("Awake", "OnEnable", "Start", "Update", "OnDisable", "OnEnable", "Update"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNeitherEnabledNorStarted) {
    SceneObject* holder = SceneObject::Create("Holder");
    // The inactive holder holds Awake back, leaving time to disable the component first. On an
    // active object, AddComponent would already have called OnEnable.
    holder->SetActive(false);
    auto* r = SceneObject::Create("A", holder)->AddComponent<Recorder>();
    r->SetEnabled(false);
    holder->SetActive(true);
    Frame();
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake"));
    // Enabling later supplies just what was skipped: OnEnable at once and Start in the next frame,
    // without a second Awake.
    r->SetEnabled(true);
    Frame();
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable", "Start", "Update"));
}

TEST_F(LifecycleTest, FrameworkCanCallIntoComponentsOfInactiveObjects) {
    SceneObject* a = SceneObject::Create("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    // A direct call works before Awake has run, so methods reached this way must not rely on what
    // Awake sets up.
    r->Poke();
    EXPECT_THAT(EventsOf("A"), ElementsAre("Poke"));
    EXPECT_EQ(a->GetComponent<Recorder>(), r);
    // GetComponent ignores the active state, but the search through children applies its filter to
    // the starting object as well and finds nothing without the flag.
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), r);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    SceneObject* off = SceneObject::Create("Off");
    off->SetActive(false);
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Recorder>();
    // Moving under an inactive parent acts like a deactivation, and moving out like an activation.
    // No frame runs, so Start is absent from the list.
    a->SetParent(off);
    EXPECT_FALSE(a->ActiveInHierarchy());
    a->SetParent(nullptr);
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable"));
}

TEST_F(LifecycleTest, RoutinesStopOnDeactivateDisableAndDestroy) {
    enum class Stop { Deactivate, Disable, Destroy };
    for (Stop how : {Stop::Deactivate, Stop::Disable, Stop::Destroy}) {
        SceneObject* a = SceneObject::Create("A");
        auto* r = a->AddComponent<Recorder>();
        int steps = 0;
        r->StartRoutine(Forever(steps));
        Frame();
        EXPECT_EQ(Platform::RoutineScheduler::Instance().CountOwnedBy(r), 1u);
        switch (how) {
            case Stop::Deactivate: a->SetActive(false); break;
            case Stop::Disable: r->SetEnabled(false); break;
            case Stop::Destroy: a->Destroy(); break;
        }
        Frame();
        EXPECT_EQ(Platform::RoutineScheduler::Instance().CountOwnedBy(r), 0u) << static_cast<int>(how);
        // The count is taken after the stopping frame, and another frame must leave it unchanged.
        // This catches a routine that is no longer counted for its owner but still runs.
        const int stepsAtStop = steps;
        Frame();
        EXPECT_EQ(steps, stepsAtStop);
        // The Destroy case has already removed its object. The other two do it here, and the extra
        // frame passes before the next round makes a new "A".
        if (how != Stop::Destroy) a->Destroy();
        Frame();
    }
}

TEST_F(LifecycleTest, RoutineOnAnInactiveComponentIsRefused) {
    SceneObject* a = SceneObject::Create("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    LogCapture log;
    int steps = 0;
    Platform::RoutineHandle h = r->StartRoutine(Forever(steps));
    // The handle is returned even on refusal and simply reports that nothing runs. The zero
    // counter shows that the body did not get as far as its first wait.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(log.Contains("routine not started: Recorder (A)"));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedWithFileAndLineAndTheFrameGoesOn) {
    auto* a = SceneObject::Create("A")->AddComponent<Recorder>();
    // Recorder logs the event before it throws, since "Update" still shows up in A's list.
    a->throwIn = "Update";
    SceneObject::Create("B")->AddComponent<Recorder>();
    LogCapture log;
    Frame();
    Frame();
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable", "Start", "Update", "Update"));
    EXPECT_THAT(EventsOf("B"), ElementsAre("Awake", "OnEnable", "Start", "Update", "Update"));
    // Two frames give two log entries: the failing component stays enabled and is called again,
    // and repeated errors are not merged. B's full list shows that the rest of the frame went on.
    EXPECT_EQ(log.Count("Recorder.Update (A)"), 2) << log.All();
    EXPECT_TRUE(log.Contains("tests/platform/scene/SceneTestSupport.cpp:")) << log.All();
    EXPECT_TRUE(log.Contains("Platform::RuntimeError: boom in Update")) << log.All();
}

TEST_F(LifecycleTest, ExceptionInAwakeEndsOnlyThatCall) {
    SceneObject* a = SceneObject::Create("A");
    // Awake must not run before throwIn is set, so the object is inactive while the component is
    // added.
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    r->throwIn = "Awake";
    LogCapture log;
    a->SetActive(true);
    Frame();
    // A failed Awake still counts as done: OnEnable, Start and Update follow, and Awake is not
    // tried again.
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable", "Start", "Update"));
    EXPECT_TRUE(log.Contains("Recorder.Awake (A)"));
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartInTheNextOne) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Recorder>();
    Frame();
    // B arrives after A's first frame. It wakes immediately, but its Start waits for the next call
    // to Frame, where Update follows it directly.
    SceneObject::Create("B")->AddComponent<Recorder>();
    EXPECT_THAT(EventsOf("B"), ElementsAre("Awake", "OnEnable"));
    Frame();
    EXPECT_THAT(EventsOf("B"), ElementsAre("Awake", "OnEnable", "Start", "Update"));
}

TEST_F(LifecycleTest, ApplicationPauseReachesAwokenComponentsOfActiveObjects) {
    SceneObject::Create("A")->AddComponent<Recorder>();
    SceneObject* b = SceneObject::Create("B");
    b->SetActive(false);
    b->AddComponent<Recorder>();
    // No frame has run, so A receives both calls before its Start. B was added to an inactive
    // object and has not been awoken, so it hears nothing.
    Scenes().ApplicationPause(true);
    Scenes().ApplicationPause(false);
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable", "Pause", "Resume"));
    EXPECT_THAT(EventsOf("B"), IsEmpty());
}

}  // namespace
}  // namespace SceneTests
