// Event delivery through the game controller on small scene files: scopes, matching, activation,
// duplicate ids and event storms.
#include "PretendSceneFixture.h"

#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace PretendTests;
using namespace Tamsel::Pretend;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Three probes listening for "ping" from any sender, one per scope.
std::string ScopeProbes() {
    // Gives a bare list of components for Node to wrap. m_type picks the scope: 0 is Internal, 1
    // Global and 2 Sibling. A sender comparison of 1 accepts any sender id, so a probe stays
    // silent only when the scope differs.
    return R"({"type": "PtdObject"},
        {"type": "EventProbe", "m_label": "I", "m_receiveEvs": [{"m_type": 0, "m_eventId": "ping"}]},
        {"type": "EventProbe", "m_label": "G", "m_receiveEvs": [{"m_type": 1, "m_eventId": "ping", "m_compareSenderType": 1}]},
        {"type": "EventProbe", "m_label": "S", "m_receiveEvs": [{"m_type": 2, "m_eventId": "ping", "m_compareSenderType": 1}]})";
}

// Both lists are pasted in as JSON text, so several entries need commas between them. Empty
// components give a plain node that is no framework object.
std::string Node(const std::string& name, const std::string& components, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + components + R"(], "children": [)" + children + "]}";
}

}  // namespace

TEST_F(PretendSceneTest, ScopesFollowTheFrameworkParents) {
    // A has framework children B and C (C below a plain node, still A's child); D stands alone.
    WriteScene("S", "s", Node("A", ScopeProbes(), Node("B", ScopeProbes()) + "," + Node("Plain", "", Node("C", ScopeProbes()))) +
                             "," + Node("D", ScopeProbes()));
    LoadNow("S");
    Frame();
    // The parent A and the other child C both count as siblings of B. The sending probe hears its
    // own event too, as Internal. The order between objects is left open by the unordered match.
    Probe("Main/A/B", 0)->Send("ping", "b");
    EXPECT_THAT(Received(), UnorderedElementsAre("A/S:ping:Sibling", "B/I:ping:Internal", "C/S:ping:Sibling",
                                                 "D/G:ping:Global"));
    Received().clear();
    // A has no framework parent, so its children hear it as siblings. D has no parent either, but
    // that does not make the two siblings: it gets the event as Global.
    Probe("Main/A", 0)->Send("ping", "a");
    EXPECT_THAT(Received(), UnorderedElementsAre("A/I:ping:Internal", "B/S:ping:Sibling", "C/S:ping:Sibling",
                                                 "D/G:ping:Global"));
}

TEST_F(PretendSceneTest, ParentOfTheParentMakesChildrenGlobal) {
    WriteScene("S", "s", Node("P", ScopeProbes(), Node("A", ScopeProbes(), Node("B", ScopeProbes()) + "," + Node("C", ScopeProbes()))));
    LoadNow("S");
    Frame();
    // Now the sender has a parent of its own. P hears it as Sibling, and the children B and C drop
    // to Global, unlike the children of a sender at the top.
    Probe("Main/P/A", 0)->Send("ping", "a");
    EXPECT_THAT(Received(), UnorderedElementsAre("P/S:ping:Sibling", "A/I:ping:Internal", "B/G:ping:Global",
                                                 "C/G:ping:Global"));
    Received().clear();
    // One level down the same rule holds: the parent A and the fellow child C are siblings, and
    // the grandparent P is Global.
    Probe("Main/P/A/B", 0)->Send("ping", "b");
    EXPECT_THAT(Received(), UnorderedElementsAre("P/G:ping:Global", "A/S:ping:Sibling", "B/I:ping:Internal",
                                                 "C/S:ping:Sibling"));
}

TEST_F(PretendSceneTest, SenderIdPatternAndEmptyEvents) {
    WriteScene("S", "s",
               Node("A", R"({"type": "PtdObject"}, {"type": "EventProbe", "m_label": "p",
                   "m_receiveEvs": [{"m_type": 1, "m_eventId": "go", "m_senderId": "btn", "m_compareSenderType": 2}]})") +
                   "," + Node("B", R"({"type": "PtdObject"}, {"type": "EventProbe", "m_label": "q"})"));
    LoadNow("S");
    Frame();
    EventProbe* b = Probe("Main/B");
    // Sender comparison 2 asks for an id that begins with the pattern: "btn_red" begins with
    // "btn", while "red_btn" merely contains it.
    b->Send("go", "btn_red");
    b->Send("go", "red_btn");
    b->Send("");   // both ids empty: never delivered
    EXPECT_THAT(Received(), ElementsAre("A/p:go:Global"));
}

TEST_F(PretendSceneTest, FirstMatchingRecordActsOnce) {
    WriteScene("S", "s", Node("A", R"({"type": "PtdObject"}, {"type": "EventProbe", "m_label": "p",
        "m_reply": {"m_eventId": "echo"},
        "m_receiveEvs": [{"m_eventId": "g", "m_compareEvType": 2}, {"m_eventId": "go"}]},
        {"type": "EventProbe", "m_label": "e", "m_receiveEvs": [{"m_eventId": "echo"}]})"));
    LoadNow("S");
    Frame();
    // "go" fits both records, the first because comparison 2 accepts ids beginning with "g", yet
    // the probe acts once. It logs before it sends its reply, which fixes the order below. "echo"
    // fits neither of its own records, so the reply starts no loop.
    Probe("Main/A")->Send("go");
    EXPECT_THAT(Received(), ElementsAre("A/p:go:Internal", "A/e:echo:Internal"));
}

TEST_F(PretendSceneTest, ActivationSwitchesAndIsStoredUnderTheComponentId) {
    // Component 1 starts inactive; "on" switches it on and acts in the same delivery, "off"
    // switches it off before it could act.
    WriteScene("S", "s", Node("A", R"({"type": "PtdObject"}, {"type": "EventProbe", "m_label": "filler"},
        {"type": "EventProbe", "m_label": "p", "m_isInactive": true,
        "m_activateEvs": [{"m_eventId": "on", "m_flag": true}, {"m_eventId": "off", "m_flag": false}],
        "m_receiveEvs": [{"m_eventId": "", "m_compareEvType": 1}]})"));
    LoadNow("S");
    Frame();
    // The filler probe takes index 0, so this one gets the component id "1" and its state is
    // stored under "active1".
    EventProbe* p = Probe("Main/A", 1);
    PtdObject* a = Find("Main/A")->GetComponent<PtdObject>();
    // The record accepts any event id, so it is the inactive state alone that keeps this from
    // being logged. An inactive component can still send, which is how it switches itself on
    // below.
    p->Send("hello");
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(p->ComponentId(), "1");
    p->Send("on");
    EXPECT_THAT(Received(), ElementsAre("A/p:on:Internal"));
    ASSERT_NE(a->ObjectData().TryGetPair("active1"), nullptr);
    EXPECT_EQ(a->ObjectData().TryGetPair("active1")->v, "1");
    p->Send("off");
    p->Send("hello");
    EXPECT_THAT(Received(), ElementsAre("A/p:on:Internal"));
    EXPECT_EQ(a->ObjectData().TryGetPair("active1")->v, "0");
    // Initialising again must not bring the component back: the stored "0" and m_isInactive in the
    // scene file both say off.
    p->Reinit();
    EXPECT_FALSE(p->IsActive());
}

TEST_F(PretendSceneTest, DuplicateObjectIdIsRefusedWithALogLine) {
    WriteScene("S", "s", Node("Cat", R"({"type": "PtdObject"}, {"type": "EventProbe", "m_label": "first",
        "m_receiveEvs": [{"m_type": 1, "m_eventId": "x", "m_compareSenderType": 1}]})") + "," +
        Node("Box", "", Node("Cat", R"({"type": "PtdObject"}, {"type": "EventProbe", "m_label": "second",
        "m_receiveEvs": [{"m_type": 1, "m_eventId": "x", "m_compareSenderType": 1}]})")) + "," +
        Node("Sender", R"({"type": "PtdObject"}, {"type": "EventProbe"})"));
    // The capture has to exist before the scene loads, or the line about the duplicate id would be
    // missed.
    FernTest::LogCapture log;
    LoadNow("S");
    Frame();
    EXPECT_EQ(log.CountContaining("ptd object with game object name = Cat already exists", Platform::LogLevel::Error), 1);
    Probe("Main/Sender")->Send("x");
    EXPECT_THAT(Received(), ElementsAre("Cat/first:x:Global"));
    auto* game = Find("Game")->GetComponent<PtdGameController>();
    // The two are the first "Cat" and "Sender". "Box" has no PtdObject, and the second "Cat" was
    // refused, so its probe did not hear "x" above either.
    EXPECT_EQ(game->Objects().size(), 2u);
    EXPECT_EQ(game->GetObjectById("Cat"), Find("Main/Cat")->GetComponent<PtdObject>());
    EXPECT_EQ(game->GetObjectById("cat"), nullptr);   // ids are exact
}

TEST_F(PretendSceneTest, AnEventCycleIsCutAtTheDepthLimitAndLoggedOnce) {
    // A answers "ping" with "pong" and B answers "pong" with "ping": for ever, but for the limit.
    WriteScene("S", "s",
               Node("A", R"({"type": "PtdObject"}, {"type": "EventProbe", "m_label": "a", "m_reply": {"m_eventId": "pong"},
                   "m_receiveEvs": [{"m_type": 1, "m_eventId": "ping", "m_compareSenderType": 1}]})") + "," +
               Node("B", R"({"type": "PtdObject"}, {"type": "EventProbe", "m_label": "b", "m_reply": {"m_eventId": "ping"},
                   "m_receiveEvs": [{"m_type": 1, "m_eventId": "pong", "m_compareSenderType": 1}]})"));
    LoadNow("S");
    Frame();
    FernTest::LogCapture log;
    // Each call starts again at depth 1 and runs to the limit, so two calls give 2 x 32 = 64 log
    // entries. The error line is not repeated for the second call.
    Probe("Main/B")->Send("ping");
    Probe("Main/B")->Send("ping");
    // The first delivery is depth 1; everything up to depth 32 is delivered.
    EXPECT_EQ(Received().size(), 2u * PtdGameController::MaxDeliveryDepth);
    EXPECT_EQ(log.CountContaining("nested deeper than 32", Platform::LogLevel::Error), 1);
    Frame();   // the scene still runs
}

TEST_F(PretendSceneTest, BrokenRecordsInASceneFileAreLoadErrorsNamingTheField) {
    // Pairs the JSON of one broken component with a text that the load error must contain.
    struct Case {
        const char* component;
        const char* expected;
    };
    // In order: a value of the wrong type, a misspelt field, a path to an object that does not
    // exist, and an unknown component type.
    const Case cases[] = {
        {R"({"type": "EventProbe", "m_receiveEvs": [{"m_eventId": 5}]})", "m_receiveEvs[0].m_eventId"},
        {R"({"type": "EventProbe", "m_receiveEvs": [{"m_evntId": "x"}]})", "m_receiveEvs[0].m_evntId: unknown field"},
        {R"({"type": "PtdCollider", "m_colliders": [{"m_id": "a", "m_area": "Main/Nowhere"}]})", "Main/Nowhere"},
        {R"({"type": "PtdNoSuchThing"})", "PtdNoSuchThing"},
    };
    for (const Case& c : cases) {
        WriteScene("S", "s", R"({"name": "A", "components": [{"type": "PtdObject"}, )" + std::string(c.component) + "]}");
        std::string error;
        // Calls the scene manager directly, since the result and the error text are both needed.
        // The rest of the scene is valid, so a failed load points to the broken component.
        EXPECT_FALSE(Platform::SceneManager::Instance().LoadSceneNow("S", &error)) << c.component;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
