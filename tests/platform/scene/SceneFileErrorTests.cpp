// Scene files that cannot load: every problem names the file and the object path (and the
// component field), nothing of the file is left behind, the current scene stays.
#include "SceneTestSupport.h"

#include "platform/scene/FieldTable.h"

#include <stdexcept>

namespace SceneTests {
namespace {

using Platform::Object;
using Platform::SceneObject;

// A component whose constructor fails.
class Grumpy : public Platform::Component {
    FERN_COMPONENT(Grumpy)

public:
    // This throws a plain standard exception and not the platform's own error type, so the loader
    // has to contain foreign exceptions too. The text "not today" is expected back in the load
    // error.
    Grumpy() { throw std::runtime_error("not today"); }
};
// The definition is needed because the macro declares Describe. Its empty body gives the type no
// fields.
void Grumpy::Describe(Platform::TypeBuilder<Grumpy>&) {}

class SceneFileErrorTest : public SceneTest {
protected:
    // Registering the type lets the loader find "Grumpy" and reach the constructor. Without it,
    // the case would end as an unknown component type.
    void SetUp() override {
        SceneTest::SetUp();
        Platform::ComponentRegistry::Instance().Add<Grumpy>();
    }
};

// A scene around one object "Canvas/Panel" whose JSON is `panel`.
std::string SceneWithPanel(const std::string& panel) {
    // The text is pasted in unchecked, so a caller can pass an object without a name or with wrong
    // keys. Its place among Canvas's children is what makes the expected paths start with
    // "Canvas/".
    return R"({ "format": 1, "objects": [ { "name": "Canvas", "children": [ )" + panel + " ] } ] }";
}

TEST_F(SceneFileErrorTest, EachProblemNamesFileAndPath) {
    // This template is broken in itself, so the error must point into the template, at its root
    // "T". The scenes below are also called "Bad" but live in another folder.
    WriteAsset("templates/Bad", R"({ "format": 1, "object": { "name": "T", "components": [ { "type": "Recorder", "bogus": 1 } ] } })");
    // `what` labels a failing case, `text` is the whole scene file and `expected` is a part of the
    // message. Most expected parts start with a colon because they follow the file name.
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    // List positions in messages count from zero: in [1, 2.5] the first element is fine, so the
    // complaint is about list[1]. The value 1e12 is whole but does not fit the field, so it gets
    // the range message and not the one about whole numbers. An object without a name appears as
    // "?" in its path.
    const Case cases[] = {
        {"malformed JSON", R"({ "format": 1, "objects": [ )", ": malformed JSON: "},
        {"wrong version", R"({ "format": 2, "objects": [] })", ": unsupported format 2 (this build reads format 1)"},
        {"no version", R"({ "objects": [] })", ": missing \"format\""},
        {"no object list", R"({ "format": 1 })", ": missing \"objects\" list"},
        {"unknown type", SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Nope" } ] })"),
         ": Canvas/Panel: unknown component type \"Nope\""},
        {"unknown field", SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Recorder", "bogus": 1 } ] })"),
         ": Canvas/Panel: Recorder.bogus: unknown field"},
        {"wrong value", SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Recorder", "number": "x" } ] })"),
         ": Canvas/Panel: Recorder.number: expected a whole number"},
        {"unknown object",
         SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Recorder", "other": "Canvas/Nope" } ] })"),
         ": Canvas/Panel: Recorder.other: unknown object \"Canvas/Nope\""},
        {"object lacks the component",
         SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Recorder", "peer": "Canvas" } ] })"),
         ": Canvas/Panel: Recorder.peer: object \"Canvas\" has no Recorder"},
        {"unknown method",
         SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Recorder" },
             { "type": "Marker", "onClick": [ { "target": "Canvas/Panel", "method": "Nope" } ] } ] })"),
         ": Canvas/Panel: Marker.onClick[0]: unknown method \"Nope\" on \"Canvas/Panel\""},
        {"binding to a missing object",
         SceneWithPanel(R"({ "name": "Panel", "components": [
             { "type": "Marker", "onClick": [ { "target": "Canvas/Gone", "method": "Poke" } ] } ] })"),
         ": Canvas/Panel: Marker.onClick[0]: unknown object \"Canvas/Gone\""},
        {"argument of the wrong kind",
         SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Recorder" },
             { "type": "Marker", "onClick": [ { "target": "Canvas/Panel", "method": "Count", "arg": "three" } ] } ] })"),
         ": Canvas/Panel: Marker.onClick[0]: the method takes a whole number, not \"three\""},
        {"unknown template instance", SceneWithPanel(R"({ "template": "Nope", "name": "Panel" })"),
         ": Canvas/Panel: template \"Nope\": template \"Nope\" not found (templates/Nope)"},
        {"broken template instance", SceneWithPanel(R"({ "template": "Bad", "name": "Panel" })"),
         "Bad.json: T: Recorder.bogus: unknown field"},
        {"unknown template field",
         SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Marker", "prefab": "Nope" } ] })"),
         ": Canvas/Panel: Marker.prefab: unknown or unreadable template \"Nope\""},
        {"unknown object key", SceneWithPanel(R"({ "name": "Panel", "colour": 1 })"),
         ": Canvas/Panel: unknown key \"colour\""},
        {"unknown rect key", SceneWithPanel(R"({ "name": "Panel", "rect": { "width": 3 } })"),
         ": Canvas/Panel: rect.width: unknown rectangle key"},
        {"nameless object", SceneWithPanel(R"({ "rect": {} })"), ": Canvas/?: object without a \"name\""},
        {"bad list element",
         SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Marker", "list": [1, 2.5] } ] })"),
         ": Canvas/Panel: Marker.list[1]: expected a whole number"},
        {"bad colour", SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Marker", "color": "#GG0000" } ] })"),
         ": Canvas/Panel: Marker.color: expected a colour"},
        {"constructor throws", SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Grumpy" } ] })"),
         ": Canvas/Panel: Grumpy: could not be created: not today"},
        {"integer out of range",
         SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Recorder", "number": 1e12 } ] })"),
         ": Canvas/Panel: Recorder.number: number out of range"},
    };
    // This scene is the one that must outlast every failed load below.
    WriteAsset("scenes/Good", R"({ "format": 1, "objects": [ { "name": "Keep", "components": [ { "type": "Recorder" } ] } ] })");
    ASSERT_TRUE(Scenes().LoadSceneNow("Good"));
    // The pointer is kept to compare identity later. A reloaded scene would also contain a "Keep",
    // but as a different object.
    SceneObject* keep = SceneObject::Find("Keep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same asset is overwritten in each round, and the returned file name must occur in
        // the error text.
        const std::string file = WriteAsset("scenes/Bad", c.text);
        // The count is taken once the good scene is live and before the failing load. Objects made
        // before the problem was found, such as Canvas, must be gone again for the two numbers to
        // match.
        const std::size_t liveBefore = Object::LiveCount();
        std::string error;
        // A fresh capture per round keeps a message from an earlier case from satisfying this one.
        LogCapture log;
        EXPECT_FALSE(Scenes().LoadSceneNow("Bad", &error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(c.expected)) << "the failure is logged";
        EXPECT_EQ(Object::LiveCount(), liveBefore) << "nothing of the failed file is left";
        EXPECT_EQ(SceneObject::Find("Keep"), keep);
        EXPECT_EQ(Scenes().ActiveScene().name, "Good");
    }
    // No OnDisable or second Awake in the list means the failed loads did not even touch the
    // running scene. Start is absent because no frame ran.
    EXPECT_EQ(EventsOf("Keep"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

TEST_F(SceneFileErrorTest, AllProblemsOfAFileAreReportedAtOnce) {
    // The first component has an unknown type, and the second has both an unknown field and a
    // dangling reference. Neither the bad component nor the bad field may end the checking early.
    WriteAsset("scenes/Bad", SceneWithPanel(R"({ "name": "Panel", "components": [ { "type": "Nope" },
        { "type": "Recorder", "bogus": 1, "other": "Canvas/Gone" } ] })"));
    std::string error;
    LogCapture log;
    EXPECT_FALSE(Scenes().LoadSceneNow("Bad", &error));
    // Only parts of the text are looked up, so the order in which the problems are listed is left
    // open.
    EXPECT_NE(error.find("unknown component type \"Nope\""), std::string::npos);
    EXPECT_NE(error.find("Recorder.bogus: unknown field"), std::string::npos);
    EXPECT_NE(error.find("Recorder.other: unknown object \"Canvas/Gone\""), std::string::npos);
}

}  // namespace
}  // namespace SceneTests
