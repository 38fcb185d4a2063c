// Deferred destroy: nothing goes before the end of the frame, the subtree as it stands then goes,
// handles report "gone" afterwards.
#include "SceneTestSupport.h"

#include "platform/scene/FieldTable.h"

namespace SceneTests {
namespace {

using Platform::Handle;
using Platform::SceneObject;
using ::testing::ElementsAre;

class DestroyTest : public SceneTest {};

TEST_F(DestroyTest, ChildMovedOutInTheSameFrameSurvives) {
    SceneObject* oldBook = SceneObject::Create("OldBook");
    SceneObject* newBook = SceneObject::Create("NewBook");
    SceneObject* button = SceneObject::Create("Button", oldBook);
    SceneObject* cover = SceneObject::Create("Cover", oldBook);
    button->AddComponent<Recorder>();
    cover->AddComponent<Recorder>();
    // Handles are taken before the destroy because the raw pointers to destroyed objects must not
    // be used after EndOfFrame.
    Handle<SceneObject> oldHandle = oldBook, buttonHandle = button, coverHandle = cover;

    oldBook->Destroy();
    // Moved after Destroy was called on its parent: what is lost is decided by the tree at the end
    // of the frame, not by the tree at the time of the call.
    button->SetParent(newBook, false);
    EXPECT_TRUE(oldHandle) << "still there until the end of the frame";
    EXPECT_TRUE(oldBook->IsDestroying());
    Scenes().EndOfFrame();

    EXPECT_TRUE(oldHandle.IsGone());
    EXPECT_TRUE(coverHandle.IsGone());
    // An assertion, since the next line follows the raw pointer and needs the button to be alive.
    ASSERT_TRUE(buttonHandle);
    EXPECT_EQ(button->Parent(), newBook);
    // Only EndOfFrame runs here and not a whole Frame, so there is no Start or Update between the
    // events.
    EXPECT_THAT(EventsOf("Cover"), ElementsAre("Awake", "OnEnable", "OnDisable", "OnDestroy"));
    EXPECT_THAT(EventsOf("Button"), ElementsAre("Awake", "OnEnable"));
}

TEST_F(DestroyTest, ChildMovedInBeforeTheEndOfTheFrameGoesWithItsNewParent) {
    SceneObject* doomed = SceneObject::Create("Doomed");
    SceneObject* stray = SceneObject::Create("Stray");
    Handle<SceneObject> strayHandle = stray;
    doomed->Destroy();
    // The reverse of the test above: the object joins a parent that is already marked, and goes
    // with it although nobody destroyed it directly.
    stray->SetParent(doomed);
    Scenes().EndOfFrame();
    EXPECT_TRUE(strayHandle.IsGone());
}

TEST_F(DestroyTest, ComponentDestroyLeavesTheObjectAndHidesTheComponentAtOnce) {
    SceneObject* a = SceneObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    Handle<Recorder> h = r;
    r->Destroy();
    // Lookup and lifetime part here: GetComponent skips the component as soon as Destroy is
    // called, while the handle still reaches it until the frame ends.
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr) << "a destroyed component is not found any more";
    EXPECT_TRUE(h);
    Frame();
    EXPECT_TRUE(h.IsGone());
    EXPECT_EQ(a->ComponentCount(), 0);
    // Start and Update still run in the frame in which the component was destroyed; OnDisable and
    // OnDestroy follow at its end.
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"));
}

TEST_F(DestroyTest, NeverAwokenComponentGetsNoOnDestroy) {
    SceneObject* a = SceneObject::Create("A");
    // Deactivated before the component is added, so Awake never runs, and without Awake the
    // component gets no teardown events either.
    a->SetActive(false);
    a->AddComponent<Recorder>();
    a->Destroy();
    Frame();
    EXPECT_TRUE(EventsOf("A").empty());
}

TEST_F(DestroyTest, HandlesReportGoneButNeverMatchANewObject) {
    SceneObject* a = SceneObject::Create("A");
    Handle<SceneObject> h = a;
    // The id is copied out because the object cannot be asked for it after EndOfFrame.
    const auto id = a->InstanceId();
    a->Destroy();
    Scenes().EndOfFrame();
    SceneObject* b = SceneObject::Create("B");
    EXPECT_TRUE(h.IsGone());
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_NE(b->InstanceId(), id);
    EXPECT_EQ(Platform::Object::FindById(id), nullptr);
    // Gone means that a handle once had a target and lost it; a handle that never had one is null
    // but not gone.
    Handle<SceneObject> empty;
    EXPECT_FALSE(empty.IsGone());
}

// An interface some component implements, held through a handle.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};
class Greeter : public Platform::Component, public IGreeter {
    FERN_COMPONENT(Greeter)
public:
    int Greet() const override { return 7; }
};
void Greeter::Describe(Platform::TypeBuilder<Greeter>&) {}

TEST_F(DestroyTest, InterfaceHandlesReadNullOnceTheirComponentIsGone) {
    SceneObject* a = SceneObject::Create("A");
    IGreeter* greeter = a->AddComponent<Greeter>();
    // The handle is made from the interface pointer alone, yet it has to notice the end of the
    // component behind it.
    Handle<IGreeter> h = greeter;
    ASSERT_EQ(h.Get(), greeter);
    EXPECT_EQ(h->Greet(), 7);
    a->Destroy();
    Scenes().EndOfFrame();
    EXPECT_TRUE(h.IsGone());
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_EQ(Handle<IGreeter>(nullptr).Get(), nullptr);
}

// A component that destroys another object from its own OnDestroy.
class Chain : public Platform::Component {
    FERN_COMPONENT(Chain)

public:
    // Not owned; it must still point to a live object when OnDestroy runs.
    SceneObject* next = nullptr;
    void OnDestroy() override {
        Events().push_back(Name() + ".OnDestroy");
        if (next) next->Destroy();
    }
};
void Chain::Describe(Platform::TypeBuilder<Chain>&) {}

TEST_F(DestroyTest, DestroysRequestedByOnDestroyRunInTheSameEndOfFrame) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    // Destroying A makes its OnDestroy call Destroy on B while EndOfFrame is already at work. The
    // single EndOfFrame call below has to take both, A first.
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>();
    Handle<SceneObject> hb = b;
    a->Destroy();
    Scenes().EndOfFrame();
    EXPECT_TRUE(hb.IsGone());
    EXPECT_THAT(Events(), ElementsAre("A.OnDestroy", "B.OnDestroy"));
}

TEST_F(DestroyTest, ExceptionInOnDestroyDoesNotKeepTheObjectAlive) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Recorder>()->throwIn = "OnDestroy";
    Handle<SceneObject> h = a;
    LogCapture log;
    a->Destroy();
    Scenes().EndOfFrame();
    EXPECT_TRUE(h.IsGone());
    // The log names the component type, the method and the object, in that form.
    EXPECT_TRUE(log.Contains("Recorder.OnDestroy (A)"));
}

}  // namespace
}  // namespace SceneTests
