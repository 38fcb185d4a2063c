// Pointer bindings written in scene files: press, release, click, begin drag, drag and end drag on
// any element call bound methods (const ones, ones that return a value, ones that take the element
// itself); an element claims only the kinds it has bindings for.
#include "UiTestSupport.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/PointerBindings.h"
#include "platform/ui/UiComponents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using namespace UiTest;

// Runs pointer gestures against a scene loaded from a JSON file and checks which bound methods
// they call, and in what order. Each Listener method appends a line to the global g_calls, and the
// tests compare that list with the expected one. The fixture writes the scene to a temporary
// folder, registers the component types, loads the scene and lays it out. Gestures are then fed
// one input event per frame, each followed by a pass of the event system.
std::vector<std::string> g_calls;

// Methods of every shape a binding may name.
class Listener : public Component {
    FERN_COMPONENT(Listener)
public:
    void Note(std::string what) { g_calls.push_back(what); }
    int Peek() const {   // const, and the result is ignored
        g_calls.push_back("peek");
        return 42;
    }
    bool Take(int n) {
        g_calls.push_back("take:" + std::to_string(n));
        return true;
    }
    // Writes the path of the element it got, which shows whose element the binding passed; a null
    // pointer is written as "touch:null".
    void Touch(SceneObject* element) const { g_calls.push_back("touch:" + (element ? element->Path() : "null")); }
};
// The names given here are the ones that "method" in the scene files refers to.
void Listener::Describe(TypeBuilder<Listener>& t) {
    t.Method("Note", &Listener::Note);
    t.Method("Peek", &Listener::Peek);
    t.Method("Take", &Listener::Take);
    t.Method("Touch", &Listener::Touch);
}

// A binding to Listener.Note with `what`.
std::string Note(const std::string& what) {
    // `what` is pasted into the JSON as it is, so it must not contain quotes or backslashes.
    return R"({ "target": "Log", "method": "Note", "arg": ")" + what + R"(" })";
}

// Canvas 200 x 200 (one unit a pixel): "Pad" (100 x 100 in the middle) binds every kind; "Strip"
// (the right quarter) binds drags only and holds "Tile", which binds clicks only.
const std::string kScene = R"({ "format": 1, "objects": [
    { "name": "Log", "components": [ { "type": "Listener" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" },
          { "type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 1 } ],
      "children": [
        { "name": "Pad", "rect": { "pos": [-40, 0], "size": [100, 100] },
          "components": [ { "type": "Image" }, { "type": "PointerBindings",
            "onPress": [ )" + Note("press") + R"(, { "target": "Log", "method": "Peek" } ],
            "onRelease": [ )" + Note("release") + R"( ],
            "onClick": [ )" + Note("click") + R"(, { "target": "Log", "method": "Touch", "arg": { "element": true } },
                         { "target": "Log", "method": "Take", "arg": 3 } ],
            "onBeginDrag": [ )" + Note("begin") + R"( ],
            "onDrag": [ )" + Note("drag") + R"( ],
            "onEndDrag": [ )" + Note("end") + R"( ] } ] },
        { "name": "Strip", "rect": { "pos": [75, 0], "size": [50, 200] },
          "components": [ { "type": "Image" }, { "type": "PointerBindings",
            "onBeginDrag": [ )" + Note("strip-begin") + R"( ], "onEndDrag": [ )" + Note("strip-end") + R"( ] } ],
          "children": [ { "name": "Tile", "rect": { "size": [50, 50] },
            "components": [ { "type": "Image" }, { "type": "PointerBindings",
              "onClick": [ { "target": "Log", "method": "Touch", "arg": { "element": true } } ] } ] } ] } ] } ] })";

// Loads kScene afresh for each test and offers the gestures as frame-sized steps.
class PointerBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        g_calls.clear();
        auto& registry = ComponentRegistry::Instance();
        // The types must be registered before the scene is loaded, since the loader looks them up
        // by the names in the file.
        RegisterSceneComponents(registry);
        RegisterUiComponents(registry);
        registry.Add<Listener>();
        const std::string root = m_dir.Path();
        // Takes `root` by value because the locator is called after SetUp's locals are gone. Scene
        // "P" is asked for as "scenes/P" and becomes <root>/scenes/P.json.
        SceneFile::SetLocator([root](std::string_view resource) { return root + "/" + std::string(resource) + ".json"; });
        std::filesystem::create_directories(m_dir.Path() + "/scenes");
        // The unnamed stream closes at the end of the statement, so the file is complete before it
        // is loaded.
        std::ofstream(m_dir / "scenes/P.json") << kScene;
        ElementRect::SetScreenSize({200, 200});
        std::string error;
        ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("P", &error)) << error;
        // Gives the loaded elements their rectangles, which the hit tests of the first gesture
        // rely on.
        Canvas::LayoutAll({200, 200});
    }
    void TearDown() override {
        ResetAll();
        SceneFile::SetLocator(nullptr);
    }

public:   // the gestures of the case tables
    // One frame: a new input frame is opened, `feed` puts its event in, and the event system
    // handles it. Public because the case lambdas reach the fixture through a
    // PointerBindingsTest&, and a derived test class has no access to protected members that way.
    template <class F>
    void Frame(F&& feed) {
        Input::BeginFrame();
        feed();
        EventSystem::Instance().ProcessFrame();
    }
    void Down(Vec2 p) { Frame([&] { Input::FeedMouseButton(true, p); }); }
    void Move(Vec2 p) { Frame([&] { Input::FeedMouseMotion(p); }); }
    void Up(Vec2 p) { Frame([&] { Input::FeedMouseButton(false, p); }); }

protected:
    FernTest::TempDir m_dir{"fern-pointer-bindings"};
};

using Calls = std::vector<std::string>;

// All cases run on the same loaded scene. Each gesture ends with Up, so the next one starts with
// the button released.
TEST_F(PointerBindingsTest, GesturesCallTheBoundMethods) {
    struct Case {
        const char* what;
        std::function<void(PointerBindingsTest&)> gesture;
        Calls expected;
    };
    const Case cases[] = {
        {"a tap on the pad",
         [](PointerBindingsTest& t) {
             // The pad's centre lies 40 left of the canvas centre, at (60, 100), so it covers x
             // from 10 to 110. Press and release on the same spot make a click, and the bindings
             // of one kind run in the order of the file.
             t.Down({60, 100});
             t.Up({60, 100});
         },
         {"press", "peek", "release", "click", "touch:Canvas/Pad", "take:3"}},
        {"a drag on the pad",
         [](PointerBindingsTest& t) {
             t.Down({60, 100});
             // This first move of 20 px begins the drag and also counts as a drag, so two moves
             // give "begin", "drag", "drag". On Up the release comes before the end of the drag,
             // and no click follows.
             t.Move({80, 100});
             t.Move({90, 110});
             t.Up({90, 110});
         },
         {"press", "peek", "begin", "drag", "drag", "release", "end"}},
        {"a tap on the tile clicks the tile",
         [](PointerBindingsTest& t) {
             // The strip is centred at x = 100 + 75 with the tile in its middle. The tile has no
             // press or release bindings, so only the click is written.
             t.Down({175, 100});
             t.Up({175, 100});
         },
         {"touch:Canvas/Strip/Tile"}},
        {"a drag on the tile goes to the strip, which binds drags",
         [](PointerBindingsTest& t) {
             // The tile takes no drags, so the drag goes up to its parent. The strip has no onDrag
             // binding, hence only begin and end, and the tile gets no click after a drag.
             t.Down({175, 100});
             t.Move({175, 140});
             t.Up({175, 140});
         },
         {"strip-begin", "strip-end"}},
        {"outside every element", [](PointerBindingsTest& t) {
             // Left of the pad, which starts at x = 10, and far from the strip.
             t.Down({5, 195});
             t.Up({5, 195});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        c.gesture(*this);
        EXPECT_EQ(g_calls, c.expected);
    }
}

TEST_F(PointerBindingsTest, ADisabledElementCallsNothing) {
    SceneObject* pad = SceneObject::Find("Canvas")->FindChild("Pad");
    // Switches off just the bindings component; the pad and its Image stay active.
    pad->GetComponent<PointerBindings>()->SetEnabled(false);
    Down({60, 100});
    Up({60, 100});
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(PointerBindingsTest, TheElementArgumentFollowsACopy) {
    SceneObject* strip = SceneObject::Find("Canvas")->FindChild("Strip");
    SceneObject* copy = SceneObject::Instantiate(*strip, strip->Parent());
    // Without a new name the copy's tile would have the same path as the original's, and the check
    // could not tell them apart.
    copy->SetName("Copy");
    ASSERT_EQ(copy->ChildCount(), 1);
    // The bindings are invoked directly, with no input. The copied one must name the copied tile
    // rather than the one it was written for.
    for (const Binding& b : copy->Child(0)->GetComponent<PointerBindings>()->Bindings(PointerEventKind::PointerClick))
        b.Invoke();
    EXPECT_EQ(g_calls, (Calls{"touch:Canvas/Copy/Tile"}));
}

TEST_F(PointerBindingsTest, AnElementArgumentForAMethodWithoutAnObjectIsALoadError) {
    // Take expects an int, so an element as its argument must already fail while loading and not
    // at the first press.
    std::ofstream(m_dir / "scenes/Bad.json") << R"({ "format": 1, "objects": [
        { "name": "Log", "components": [ { "type": "Listener" },
            { "type": "PointerBindings", "onPress": [ { "target": "Log", "method": "Take", "arg": { "element": true } } ] } ] } ] })";
    std::string error;
    EXPECT_FALSE(SceneManager::Instance().LoadSceneNow("Bad", &error));
    // The message leads to the exact entry: object, component, field, index in the list, then the
    // expected kind and the JSON found.
    EXPECT_NE(error.find("Log: PointerBindings.onPress[0]: the method takes a whole number, not {\"element\":true}"),
              std::string::npos)
        << error;
}

}  // namespace
