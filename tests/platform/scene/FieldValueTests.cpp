// Field values read from scene files: plain values, pictures, texts, templates and bindings.
#include "SceneTestSupport.h"

#include "platform/media/ImageCodec.h"

namespace SceneTests {
namespace {

using Platform::Color;
using Platform::SceneObject;
using Platform::Vec2;
using ::testing::ElementsAre;

class FieldValueTest : public SceneTest {
protected:
    // Loads a one-object scene "Canvas" with a Marker whose fields are `fields` (JSON members).
    Marker* LoadMarker(const std::string& fields, std::string* error = nullptr) {
        // The comma is added only when there are fields, so an empty string gives a Marker with
        // just its defaults. The Recorder on the same object is what the handle test refers to.
        WriteAsset("scenes/F", R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [
            { "type": "Recorder" }, { "type": "Marker")" + (fields.empty() ? "" : ", " + fields) + " } ] } ] }");
        // A failed load gives null, with the reason in `error` if the caller passed a string.
        if (!Scenes().LoadSceneNow("F", error)) return nullptr;
        return SceneObject::Find("Canvas")->GetComponent<Marker>();
    }
};

TEST_F(FieldValueTest, PlainValuesInTheirFileForms) {
    struct Case {
        std::string fields;
        Color color;
        Vec2 point;
        std::vector<int> list;
        bool flag;
    };
    // Eight hex digits end in alpha: 80 is 128, so alpha is 128 / 255. Six digits or three numbers
    // leave alpha at 1. A point may be an array or an object, and 2.0 is accepted for an int.
    // Members left out keep the Marker's defaults, as the last row shows for all four.
    const Case cases[] = {
        {R"("color": "#FF000080", "point": [1, 2], "list": [1, 2, 3], "flag": true)", {1, 0, 0, 128 / 255.0f},
         {1, 2}, {1, 2, 3}, true},
        {R"("color": [0.25, 0.5, 0.75], "point": {"x": -3, "y": 4.5}, "list": [], "flag": false)",
         {0.25f, 0.5f, 0.75f, 1}, {-3, 4.5f}, {}, false},
        {R"("color": "#00ff00", "list": [2.0])", {0, 1, 0, 1}, {0, 0}, {2}, false},
        {"", {1, 1, 1, 1}, {0, 0}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Marker* m = LoadMarker(c.fields);
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(m->color.r, c.color.r, 1e-6f);
        EXPECT_NEAR(m->color.g, c.color.g, 1e-6f);
        EXPECT_NEAR(m->color.b, c.color.b, 1e-6f);
        EXPECT_NEAR(m->color.a, c.color.a, 1e-6f);
        EXPECT_EQ(m->point, c.point);
        EXPECT_EQ(m->list, c.list);
        EXPECT_EQ(m->flag, c.flag);
    }
}

TEST_F(FieldValueTest, RecordsInAListKeepDefaultsAndResolveTheirReferences) {
    Marker* m = LoadMarker(R"("spans": [ { "min": 1, "max": 2, "target": "Canvas" }, { "max": 5 } ])");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->spans.size(), 2u);
    EXPECT_EQ(m->spans[0].min, 1.0f);
    EXPECT_EQ(m->spans[0].max, 2.0f);
    EXPECT_EQ(m->spans[0].target, SceneObject::Find("Canvas"));
    // The second record gives only "max", so "min" stays 0 and the target null; nothing carries
    // over from the first record.
    EXPECT_EQ(m->spans[1].min, 0.0f);
    EXPECT_EQ(m->spans[1].max, 5.0f);
    EXPECT_EQ(m->spans[1].target, nullptr);

    std::string error;
    LogCapture log;
    // Two mistakes in one record: reading goes on after the first, and both must show up in the
    // same error string. The index in "spans[1]" counts from 0.
    EXPECT_EQ(LoadMarker(R"("spans": [ { "max": 1 }, { "bogus": 1, "target": "Canvas/Nope" } ])", &error), nullptr);
    EXPECT_NE(error.find("Canvas: Marker.spans[1].bogus: unknown field"), std::string::npos) << error;
    EXPECT_NE(error.find("Canvas: Marker.spans[1].target: unknown object \"Canvas/Nope\""), std::string::npos) << error;
}

TEST_F(FieldValueTest, ComponentHandleResolvesToTheFirstComponentOfItsType) {
    Marker* m = LoadMarker(R"("recorder": "Canvas")");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->recorder.Get(), SceneObject::Find("Canvas")->GetComponent<Recorder>());
}

TEST_F(FieldValueTest, PictureByNameAndAMissingOneLoggedOnceWithoutFailingTheScene) {
    // Eight red pixels, encoded in memory so that the test needs no picture on disk.
    std::vector<Platform::Color32> pixels(4 * 2, Platform::Color32{255, 0, 0, 255});
    const auto png = Platform::ImageCodec::EncodePng(4, 2, pixels);
    ASSERT_FALSE(png.empty());
    WriteResource("pictures/menu/dot", "pictures/menu/dot.png", std::string(png.begin(), png.end()));

    // The field holds the name without the "pictures/" folder, which is put in front when the
    // resource is looked up.
    Marker* m = LoadMarker(R"("sprite": "menu/dot")");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->sprite, nullptr);
    EXPECT_EQ(m->sprite->NativeSize(), (Vec2{4, 2}));

    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        m = LoadMarker(R"("sprite": "nope")");
        ASSERT_NE(m, nullptr) << "a missing picture does not fail the scene";
        EXPECT_EQ(m->sprite, nullptr);
    }
    // The scene was loaded twice but the message may appear only once. It names the scene, the
    // object, the field and the path that was tried.
    EXPECT_EQ(log.Count("scenes/F.json: Canvas: Marker.sprite: picture \"nope\" not found (pictures/nope)"), 1)
        << log.All();
}

TEST_F(FieldValueTest, APictureThatExistsButDoesNotDecodeIsLoggedAsSuch) {
    WriteResource("pictures/broken", "pictures/broken.png", "not a picture at all");
    LogCapture log;
    Marker* m = LoadMarker(R"("sprite": "broken")");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sprite, nullptr);
    EXPECT_EQ(log.Count("Marker.sprite: picture \"broken\" does not decode (pictures/broken)"), 1) << log.All();
    // Content that cannot be read must not be reported as a missing picture, since the two have
    // different causes.
    EXPECT_EQ(log.Count("not found"), 0) << log.All();
}

TEST_F(FieldValueTest, TextByNameAndAMissingOne) {
    WriteResource("texts/BillingMode", "texts/BillingMode.txt", "amazon");
    Marker* m = LoadMarker(R"("text": "BillingMode")");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->text);
    EXPECT_EQ(m->text.name, "BillingMode");
    EXPECT_EQ(m->text.text, "amazon");
    LogCapture log;
    m = LoadMarker(R"("text": "Absent")");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->text);
    // The name survives a failed lookup, while the value itself tests false.
    EXPECT_EQ(m->text.name, "Absent");
    EXPECT_TRUE(log.Contains("Marker.text: text \"Absent\" not found (texts/Absent)"));
}

TEST_F(FieldValueTest, TemplateFieldInstantiates) {
    WriteAsset("templates/Sys", R"({ "format": 1, "object": { "name": "Sys" } })");
    Marker* m = LoadMarker(R"("prefab": "Sys")");
    ASSERT_NE(m, nullptr);
    // Instantiated below the Marker's own object, which gives the path "Canvas/Sys(Clone)" with
    // the suffix marking a copy.
    SceneObject* made = m->prefab.Instantiate(&m->GetSceneObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Path(), "Canvas/Sys(Clone)");
}

TEST_F(FieldValueTest, BindingsCallTheirMethodWithTheArgument) {
    // Most entries name no component, and the method is still found on "Link", which carries two
    // components. The argument can be a string, a number, an object or absent.
    WriteAsset("scenes/B", R"({ "format": 1, "objects": [ { "name": "Canvas", "children": [
        { "name": "Link", "components": [ { "type": "Recorder" }, { "type": "SceneLink" } ] },
        { "name": "Button", "components": [ { "type": "Marker", "onClick": [
            { "target": "Canvas/Link", "method": "Say", "arg": "hi" },
            { "target": "Canvas/Link", "method": "Count", "arg": 3 },
            { "target": "Canvas/Link", "component": "Recorder", "method": "Touch", "arg": { "object": "Canvas/Button" } },
            { "target": "Canvas/Link", "method": "Poke" },
            { "target": "Canvas/Link", "component": "SceneLink", "method": "Load", "arg": "B" } ] } ] } ] } ] })");
    ASSERT_TRUE(Scenes().LoadSceneNow("B"));
    Marker* button = SceneObject::Find("Button")->GetComponent<Marker>();
    ASSERT_EQ(button->onClick.size(), 5u);
    // Drops whatever loading the scene recorded, so that only the calls made below are compared.
    Events().clear();
    // The fifth binding asks for a scene load and is left for the end of the test.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(button->onClick[static_cast<std::size_t>(i)].Invoke()) << i;
    EXPECT_THAT(Events(), ElementsAre("Link.Say:hi", "Link.Count:3", "Link.Touch:Button", "Link.Poke"));

    // The argument object is held weakly: once it is gone the method gets null.
    const Platform::Binding touch = button->onClick[2];
    const Platform::Binding load = button->onClick[4];
    SceneObject::Find("Button")->Destroy();
    Scenes().EndOfFrame();
    Events().clear();
    // Losing the argument is no failure: the call goes through with null. Losing the target is
    // one, as the next test shows.
    EXPECT_TRUE(touch.Invoke());
    EXPECT_THAT(Events(), ElementsAre("Link.Touch:null"));

    EXPECT_TRUE(load.Invoke());
    EXPECT_TRUE(Scenes().IsLoadPending()) << "SceneLink.Load asks for the scene";
}

TEST_F(FieldValueTest, BindingToAGoneTargetIsReported) {
    SceneObject* target = SceneObject::Create("T");
    auto* r = target->AddComponent<Recorder>();
    Platform::Binding b = Platform::Binding::To(*r, "Say", std::string("x"));
    ASSERT_TRUE(b.IsBound());
    // The same binding works while its target lives, so the failure below comes from the destroy
    // and not from how it was made.
    EXPECT_TRUE(b.Invoke());
    target->Destroy();
    Scenes().EndOfFrame();
    LogCapture log;
    EXPECT_FALSE(b.Invoke());
    EXPECT_TRUE(log.Contains("binding \"T\" Say: the target is gone"));
    // An unknown method name gives an unbound binding, which can be seen without calling it.
    EXPECT_FALSE(Platform::Binding::To(*SceneObject::Create("U")->AddComponent<Recorder>(), "Nope").IsBound());
}

TEST_F(FieldValueTest, ThrowingBoundMethodIsContained) {
    SceneObject* target = SceneObject::Create("T");
    auto* r = target->AddComponent<Recorder>();
    r->throwIn = "Poke";
    LogCapture log;
    // The exception stays inside Invoke, which returns false and logs the component type, the
    // method and the object.
    EXPECT_FALSE(Platform::Binding::To(*r, "Poke").Invoke());
    EXPECT_TRUE(log.Contains("Recorder.Poke (T)"));
}

}  // namespace
}  // namespace SceneTests
