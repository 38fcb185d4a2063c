// Scene loading: build list, deferred requests, the order of a load, surviving roots,
// scene-loaded subscriptions that change during the dispatch.
#include "SceneTestSupport.h"

#include "platform/scene/FieldTable.h"

namespace SceneTests {
namespace {

using Platform::Handle;
using Platform::SceneInfo;
using Platform::SceneObject;
using Platform::Subscription;
using ::testing::ElementsAre;

// Loads small scene files through the scene manager and checks which callbacks and notifications
// follow, and in which order. LoadScene only leaves a request that a later Frame carries out,
// while LoadSceneNow loads during the call unless another load is under way. The Recorder in each
// scene writes to a shared event log, and one test adds its notification to the same log to get a
// single timeline. The fixture writes both scenes and the build list first, so tests can name a
// scene or use its index.
const char* kSceneA = R"({ "format": 1, "objects": [
    { "name": "A", "components": [ { "type": "Recorder" } ] } ] })";
// The inactive child has a Recorder too, so any callback that wrongly reached it would show up in
// the log.
const char* kSceneB = R"({ "format": 1, "objects": [
    { "name": "B", "components": [ { "type": "Recorder" } ],
      "children": [ { "name": "BOff", "active": false, "components": [ { "type": "Recorder" } ] } ] } ] })";

class SceneLoadTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        WriteAsset("scenes/A", kSceneA);
        WriteAsset("scenes/B", kSceneB);
        // Positions in this list are the build indices: A is 0 and B is 1.
        Scenes().SetBuildList({"A", "B"});
    }
};

TEST_F(SceneLoadTest, BuildListMapsNamesAndIndices) {
    EXPECT_EQ(Scenes().BuildIndexOf("B"), 1);
    // An unknown name gives -1, which is not a valid index. The calls to NameOf below try the
    // values just outside both ends of the two-entry list.
    EXPECT_EQ(Scenes().BuildIndexOf("Nope"), -1);
    EXPECT_EQ(Scenes().NameOf(0), "A");
    EXPECT_EQ(Scenes().NameOf(2), "");
    EXPECT_EQ(Scenes().NameOf(-1), "");
}

TEST_F(SceneLoadTest, OldRootsGoThenNewObjectsWakeThenNotificationThenStart) {
    ASSERT_TRUE(Scenes().LoadSceneNow("A"));
    // This frame gets A's Start out of the way, and the log is then cleared, so only events around
    // the scene change remain.
    Frame();
    Events().clear();
    // The token stays in a local variable for the whole test because the subscription lasts only
    // as long as its token holds it.
    Subscription sub = Scenes().SubscribeSceneLoaded([](const SceneInfo& info) {
        Events().push_back("notify:" + info.name + ":" + std::to_string(info.buildIndex));
    });
    Scenes().LoadScene("B");
    EXPECT_TRUE(Scenes().IsLoadPending());
    Frame();   // the old scene still updates; the load runs at the end of this frame
    EXPECT_THAT(Events(), ElementsAre("A.Update", "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable", "notify:B:1"));
    // B's Start belongs to the frame after the load. Subscribers to the notification therefore see
    // objects that are awake but not yet started.
    Frame();
    EXPECT_THAT(Events(), ElementsAre("A.Update", "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable", "notify:B:1",
                                      "B.Start", "B.Update"));
    EXPECT_EQ(Scenes().ActiveScene().name, "B");
    EXPECT_EQ(SceneObject::Find("A"), nullptr);
    EXPECT_TRUE(EventsOf("BOff").empty()) << "inactive objects of the new scene sleep until activated";
}

TEST_F(SceneLoadTest, LastRequestOfAFrameWins) {
    Scenes().LoadScene("A");
    // A request by index replaces one by name. Index 1 is B, and A's empty event list shows that
    // it was not loaded and then thrown away.
    Scenes().LoadScene(1);
    Frame();
    EXPECT_EQ(Scenes().ActiveScene().name, "B");
    EXPECT_FALSE(Scenes().IsLoadPending());
    EXPECT_TRUE(EventsOf("A").empty()) << "the overridden request never loaded";
}

TEST_F(SceneLoadTest, SurvivingRootsKeepLivingAcrossLoads) {
    ASSERT_TRUE(Scenes().LoadSceneNow("A"));
    SceneObject* engine = SceneObject::Create("Engine");
    engine->AddComponent<Recorder>();
    engine->MarkSurviveSceneLoads();
    SceneObject* local = SceneObject::Create("Local");
    // Handles can be asked whether their object is gone. The raw pointer to "Local" must not be
    // used once the load has destroyed it.
    Handle<SceneObject> localHandle = local, engineHandle = engine;
    Frame();
    ASSERT_TRUE(Scenes().LoadSceneNow("B"));
    Frame();
    EXPECT_TRUE(engineHandle);
    EXPECT_TRUE(localHandle.IsGone());
    // One Update comes from the frame before the load and one from the frame after. No OnDisable
    // or second Awake lies between them, so the object was not restarted.
    EXPECT_THAT(EventsOf("Engine"), ElementsAre("Awake", "OnEnable", "Start", "Update", "Update"));
    EXPECT_EQ(SceneObject::Find("Engine"), engine);
}

TEST_F(SceneLoadTest, SubscriberMayUnsubscribeItselfAndOthersInsideTheCallback) {
    std::vector<std::string> calls;
    // The tokens are declared before the callbacks because these capture them by reference and
    // change them while the dispatch is running.
    Subscription first, second, third, late;
    first = Scenes().SubscribeSceneLoaded([&](const SceneInfo&) {
        calls.push_back("first");
        first.Reset();    // itself
        // The second subscriber has not had its turn yet, so resetting it now must keep it out of
        // the current dispatch as well as later ones.
        second.Reset();   // someone after it
        late = Scenes().SubscribeSceneLoaded([&](const SceneInfo&) { calls.push_back("late"); });
    });
    second = Scenes().SubscribeSceneLoaded([&](const SceneInfo&) { calls.push_back("second"); });
    third = Scenes().SubscribeSceneLoaded([&](const SceneInfo&) { calls.push_back("third"); });
    ASSERT_TRUE(Scenes().LoadSceneNow("A"));
    EXPECT_THAT(calls, ElementsAre("first", "third")) << "added during a dispatch: not called for it";
    ASSERT_TRUE(Scenes().LoadSceneNow("B"));
    // The list keeps growing over the loads. The first load added "first" and "third"; this one
    // adds "third" and then "late", which was subscribed last. After the third token is emptied,
    // the last load adds "late" alone.
    EXPECT_THAT(calls, ElementsAre("first", "third", "third", "late"));
    third = Subscription();   // move-assigning an empty token unsubscribes
    ASSERT_TRUE(Scenes().LoadSceneNow("A"));
    EXPECT_THAT(calls, ElementsAre("first", "third", "third", "late", "late"));
}

TEST_F(SceneLoadTest, ThrowingSubscriberIsLoggedAndTheOthersStillHearIt) {
    int heard = 0;
    // The throwing subscriber is registered first, so the other one is reached only if the
    // dispatch continues after the exception.
    Subscription bad = Scenes().SubscribeSceneLoaded([](const SceneInfo&) { FERN_THROW("subscriber broke"); });
    Subscription good = Scenes().SubscribeSceneLoaded([&](const SceneInfo&) { ++heard; });
    LogCapture log;
    ASSERT_TRUE(Scenes().LoadSceneNow("A"));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(log.Contains("scene-loaded subscriber (A)")) << log.All();
    EXPECT_TRUE(log.Contains("subscriber broke"));
}

TEST_F(SceneLoadTest, FailedLoadKeepsTheCurrentScene) {
    ASSERT_TRUE(Scenes().LoadSceneNow("A"));
    WriteAsset("scenes/Broken", R"({ "format": 1, "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })");
    Handle<SceneObject> a = SceneObject::Find("A");
    int notified = 0;
    Subscription sub = Scenes().SubscribeSceneLoaded([&](const SceneInfo&) { ++notified; });
    std::string error;
    LogCapture log;
    EXPECT_FALSE(Scenes().LoadSceneNow("Broken", &error));
    EXPECT_NE(error.find("unknown component type \"Nope\""), std::string::npos) << error;
    // A missing file fails the same way as a broken one, and the error text now holds the new
    // message.
    EXPECT_FALSE(Scenes().LoadSceneNow("Missing", &error));
    EXPECT_NE(error.find("scene \"Missing\" not found (scenes/Missing)"), std::string::npos) << error;
    // The deferred route is tried as well: the request is accepted, and the failure only appears
    // when the frame carries it out. That frame also gives A the Start and Update expected below.
    Scenes().LoadScene("Broken");
    Frame();
    EXPECT_TRUE(a);
    EXPECT_EQ(Scenes().ActiveScene().name, "A");
    EXPECT_EQ(notified, 0);
    EXPECT_THAT(EventsOf("A"), ElementsAre("Awake", "OnEnable", "Start", "Update"));
    EXPECT_TRUE(log.Contains("not loaded, the current scene stays"));
}

TEST_F(SceneLoadTest, UnknownBuildIndexIsLoggedAndIgnored) {
    LogCapture log;
    Scenes().LoadScene(7);
    // The index is checked when the request is made, so nothing is left pending for the next
    // frame.
    EXPECT_FALSE(Scenes().IsLoadPending());
    EXPECT_TRUE(log.Contains("no scene at build index 7"));
}

// Loads another scene from inside Awake of the new scene: it runs after this load finished.
class Hopper : public Platform::Component {
    FERN_COMPONENT(Hopper)

public:
    // Awake runs while the load of this scene is still in progress, so even the immediate call has
    // to be put off.
    void Awake() override { Platform::SceneManager::Instance().LoadSceneNow("B"); }
};
void Hopper::Describe(Platform::TypeBuilder<Hopper>&) {}

TEST_F(SceneLoadTest, LoadRequestedDuringALoadRunsAfterIt) {
    Platform::ComponentRegistry::Instance().Add<Hopper>();
    WriteAsset("scenes/Hop", R"({ "format": 1, "objects": [ { "name": "H", "components": [ { "type": "Hopper" } ] } ] })");
    // The result is that of "Hop" alone. B is still pending when the call returns, and the next
    // frame loads it.
    ASSERT_TRUE(Scenes().LoadSceneNow("Hop"));
    EXPECT_EQ(Scenes().ActiveScene().name, "Hop");
    EXPECT_TRUE(Scenes().IsLoadPending());
    Frame();
    EXPECT_EQ(Scenes().ActiveScene().name, "B");
}

}  // namespace
}  // namespace SceneTests
