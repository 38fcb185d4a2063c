// Template instances that change the template: field overrides addressed by child path and
// component type (with an index for the second of a type), deactivated children, added
// components and children; and the warning about siblings that share a name.
#include "SceneTestSupport.h"

#include <algorithm>
#include <functional>

namespace SceneTests {
namespace {

using Platform::SceneObject;
using ::testing::ElementsAre;

// Two Recorders and a Marker on the root; a Label child, and a Badge inside a Frame.
const char* kCard = R"({ "format": 1, "object": {
    "name": "Card",
    "components": [ { "type": "Recorder", "tag": "root-a" }, { "type": "Recorder", "tag": "root-b" },
                    { "type": "Marker" } ],
    "children": [
        { "name": "Label", "components": [ { "type": "Recorder", "tag": "label" } ] },
        { "name": "Frame", "children": [
            { "name": "Badge", "components": [ { "type": "Recorder", "tag": "badge", "number": 3 } ] } ] } ] } })";

class TemplateOverrideTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        WriteAsset("templates/Card", kCard);
    }
    // A scene "S" with a Canvas holding `children` (JSON list elements).
    void WriteScene(const std::string& children) {
        // The text is pasted between the list brackets, so a caller that wants several children
        // puts the commas in itself.
        WriteAsset("scenes/S", R"({ "format": 1, "objects": [ { "name": "Canvas", "children": [ )" + children + " ] } ] }");
    }
    // A comma is written before extraKeys, so it must hold at least one key or the result is not
    // valid JSON.
    static std::string Instance(const std::string& extraKeys) {
        return R"({ "template": "Card", )" + extraKeys + " }";
    }
    // The index counts Recorders alone, not all components: on a Card, 0 is "root-a" and 1 is
    // "root-b", and the Marker is not counted. A null object gives null.
    static Recorder* RecorderAt(SceneObject* o, int index) {
        return o ? dynamic_cast<Recorder*>(o->ComponentOfType("Recorder", index)) : nullptr;
    }
};

TEST_F(TemplateOverrideTest, InstancesChangeWhatTheyName) {
    struct Case {
        const char* what;
        std::string keys;
        std::function<void(SceneObject& card)> check;
    };
    // Each case pastes its keys into one Card instance and checks that instance; the loop below
    // checks its untouched neighbour. The "later entries win" case spells the same child as
    // "./Label" and "Label", so both spellings must reach one object and the second tag must
    // replace the first.
    const Case cases[] = {
        {"a field of the root's first component", R"("overrides": [ { "type": "Recorder", "tag": "x" } ])",
         [](SceneObject& card) {
             // An override with no "path" addresses the instance's root, and one with no "index"
             // addresses the first component of the type.
             EXPECT_EQ(RecorderAt(&card, 0)->tag, "x");
             EXPECT_EQ(RecorderAt(&card, 1)->tag, "root-b");
         }},
        {"the second of two by index", R"("overrides": [ { "path": ".", "type": "Recorder", "index": 1, "tag": "y" } ])",
         [](SceneObject& card) {
             // The path "." also means the root; index 1 must leave the component at index 0
             // alone.
             EXPECT_EQ(RecorderAt(&card, 0)->tag, "root-a");
             EXPECT_EQ(RecorderAt(&card, 1)->tag, "y");
         }},
        {"a grandchild by path, other fields kept",
         R"("overrides": [ { "path": "Frame/Badge", "type": "Recorder", "number": 7 } ])",
         [](SceneObject& card) {
             Recorder* badge = RecorderAt(card.FindByPath("Frame/Badge"), 0);
             // The template gives number 3 and tag "badge". The override names just the number, so
             // 3 becomes 7 and the tag stays.
             EXPECT_EQ(badge->number, 7);
             EXPECT_EQ(badge->tag, "badge");
         }},
        {"later entries win", R"("overrides": [ { "path": "./Label", "type": "Recorder", "tag": "1" },
                                                { "path": "Label", "type": "Recorder", "tag": "2" } ])",
         [](SceneObject& card) { EXPECT_EQ(RecorderAt(card.FindChild("Label"), 0)->tag, "2"); }},
        {"a child deactivated", R"("overrides": [ { "path": "Label", "active": false } ])",
         [](SceneObject& card) {
             EXPECT_FALSE(card.FindChild("Label")->ActiveSelf());
             // Both cards have a child named Label, so this list mixes their events. One Awake
             // means the override was applied before the hooks ran; a Label that woke first and
             // was switched off afterwards would make it two.
             const auto labelEvents = EventsOf("Label");
             EXPECT_EQ(std::count(labelEvents.begin(), labelEvents.end(), "Awake"), 1)
                 << "only the other instance's Label woke";
         }},
        {"a child moved", R"("overrides": [ { "path": "Frame", "rect": { "pos": [4, 5] } } ])",
         [](SceneObject& card) {
             EXPECT_EQ(card.FindChild("Frame")->Rect().AnchoredPosition(), (Platform::Vec2{4, 5}));
         }},
        {"a component and a child added below a child",
         R"("overrides": [ { "path": "Frame", "components": [ { "type": "Marker", "flag": true } ],
                              "children": [ { "name": "Star" } ] } ])",
         [](SceneObject& card) {
             SceneObject* frame = card.FindChild("Frame");
             // A failed ASSERT leaves this lambda alone, so the loop still goes on to check the
             // other instance.
             ASSERT_NE(frame->GetComponent<Marker>(), nullptr);
             EXPECT_TRUE(frame->GetComponent<Marker>()->flag);
             // Added children go after the template's own: Badge stays at 0 and Star comes at 1.
             ASSERT_EQ(frame->ChildCount(), 2);
             EXPECT_EQ(frame->Child(1)->Name(), "Star");
         }},
        {"components and children added to the root",
         R"("components": [ { "type": "Recorder", "tag": "added" } ], "children": [ { "name": "Extra" } ])",
         [](SceneObject& card) {
             // The template's two Recorders plus the added one make three. The new one comes last,
             // so indexes 0 and 1 still mean the template's components.
             EXPECT_EQ(card.CountComponentsOfType("Recorder"), 3);
             EXPECT_EQ(RecorderAt(&card, 2)->tag, "added");
             ASSERT_EQ(card.ChildCount(), 3);
             // Label and Frame keep places 0 and 1, and the added child follows them.
             EXPECT_EQ(card.Child(2)->Name(), "Extra");
         }},
        {"a reference into the instance, by the scene's path",
         R"("name": "Mine", "overrides": [ { "path": "Label", "type": "Recorder", "other": "Canvas/Mine/Frame/Badge" } ])",
         [](SceneObject& card) {
             // The path starts at the scene's root and uses the instance's new name, Mine, so
             // references in overrides are looked up in the finished scene and not inside the
             // template file.
             EXPECT_EQ(RecorderAt(card.FindChild("Label"), 0)->other, card.FindByPath("Frame/Badge"));
         }},
        {"a binding that calls into the instance",
         R"("overrides": [ { "type": "Marker", "onClick": [ { "target": "Canvas/Card/Label", "method": "Say", "arg": "hi" } ] } ])",
         [](SceneObject& card) {
             // The instance has no "name" here, so the binding's target reaches it by the
             // template's name, Card.
             auto& bindings = card.GetComponent<Marker>()->onClick;
             ASSERT_EQ(bindings.size(), 1u);
             // Loading has already recorded hooks; clearing them leaves the bound call as the one
             // event to compare.
             Events().clear();
             EXPECT_TRUE(bindings[0].Invoke());
             // The "arg" text arrives as the word passed to Say, which records "Say:" followed by
             // it.
             EXPECT_THAT(Events(), ElementsAre("Label.Say:hi"));
         }},
        {"a component disabled", R"("overrides": [ { "type": "Recorder", "index": 1, "enabled": false } ])",
         [](SceneObject& card) {
             EXPECT_TRUE(RecorderAt(&card, 0)->Enabled());
             EXPECT_FALSE(RecorderAt(&card, 1)->Enabled());
         }},
    };
    WriteAsset("scenes/Empty", R"({ "format": 1, "objects": [] })");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Going through an empty scene removes the last case's objects first, so what they record
        // on the way out falls before the clear below and does not mix with this case's events.
        ASSERT_TRUE(Scenes().LoadSceneNow("Empty"));
        Events().clear();
        // Plain comes after the changed instance and uses the same template, so an override
        // written into the shared template instead of the instance would show up in Plain.
        WriteScene(Instance(c.keys) + R"(, { "template": "Card", "name": "Plain" })");
        std::string error;
        ASSERT_TRUE(Scenes().LoadSceneNow("S", &error)) << error;
        SceneObject* canvas = SceneObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(canvas->ChildCount(), 2);
        // The changed instance is fetched by position because some cases rename it.
        c.check(*canvas->Child(0));
        // The other instance of the same template is untouched.
        SceneObject* plain = canvas->FindChild("Plain");
        EXPECT_EQ(RecorderAt(plain, 0)->tag, "root-a");
        EXPECT_EQ(RecorderAt(plain, 1)->tag, "root-b");
        EXPECT_EQ(plain->ChildCount(), 2);
        EXPECT_TRUE(plain->FindChild("Label")->ActiveSelf());
        EXPECT_EQ(plain->CountComponentsOfType("Recorder"), 2);
    }
}

TEST_F(TemplateOverrideTest, AnOverrideThatMissesIsALoadErrorWithThePath) {
    struct Case {
        const char* what;
        std::string keys;
        std::string expected;
    };
    // The expected texts start with ": " because the file name stands before them in the message.
    // Then comes the path of the object meant, built from the instance's place and the override's
    // path: "Frame/Badge" in Canvas/Card gives "Canvas/Card/Frame/Badge". Index 2 misses although
    // there are two Recorders, since counting starts at 0.
    const Case cases[] = {
        {"no such child", R"("overrides": [ { "path": "Nope", "type": "Recorder", "tag": "x" } ])",
         ": Canvas/Card/Nope: override: template \"Card\" has no object \"Nope\""},
        {"no such component", R"("overrides": [ { "path": "Label", "type": "Marker", "flag": true } ])",
         ": Canvas/Card/Label: override: no Marker on this object of template \"Card\""},
        {"index past the last", R"("overrides": [ { "type": "Recorder", "index": 2, "tag": "x" } ])",
         ": Canvas/Card: override: no Recorder number 2 (it has 2, counted from 0)"},
        {"negative index", R"("overrides": [ { "type": "Recorder", "index": -1 } ])",
         ": Canvas/Card: index: number out of range"},
        {"unknown field", R"("overrides": [ { "type": "Recorder", "bogus": 1 } ])",
         ": Canvas/Card: Recorder.bogus: unknown field"},
        {"wrong value", R"("overrides": [ { "path": "Frame/Badge", "type": "Recorder", "number": "x" } ])",
         ": Canvas/Card/Frame/Badge: Recorder.number: expected a whole number"},
        {"a field without its type", R"("overrides": [ { "path": "Label", "tag": "x" } ])",
         ": Canvas/Card/Label: unknown key \"tag\" in an override"},
        {"not a list", R"("overrides": { "path": "Label" })", ": Canvas/Card: \"overrides\" must be a list"},
        {"an entry that is not an object", R"("overrides": [ "Label" ])", ": Canvas/Card: an override must be an object"},
        {"a bad reference", R"("overrides": [ { "type": "Recorder", "other": "Canvas/Gone" } ])",
         ": Canvas/Card: Recorder.other: unknown object \"Canvas/Gone\""},
        {"an added component of an unknown type", R"("components": [ { "type": "Nope" } ])",
         ": Canvas/Card: unknown component type \"Nope\""},
        {"an unknown instance key", R"("colour": 1)", ": Canvas/Card: unknown key \"colour\" in a template instance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewrites the same scene file for each case; WriteAsset loads the index again, so the
        // next load reads the new text.
        WriteScene(Instance(c.keys));
        std::string error;
        LogCapture log;
        EXPECT_FALSE(Scenes().LoadSceneNow("S", &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(TemplateOverrideTest, SiblingsSharingANameAreReportedWithThePath) {
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> warned;   // object paths
    };
    // An empty list means the scene must load without this warning. A name counts as shared only
    // below one parent, and roots count as siblings of each other. An instance without a name
    // takes part under its template's name, and a child it adds can clash with one from the
    // template, as Label does.
    const Case cases[] = {
        {"unique names", R"({ "name": "Canvas", "children": [ { "name": "A" }, { "name": "B" } ] })", {}},
        {"two children", R"({ "name": "Canvas", "children": [ { "name": "A" }, { "name": "B" }, { "name": "A" } ] })",
         {"Canvas/A"}},
        {"three of one name, said once",
         R"({ "name": "Canvas", "children": [ { "name": "A" }, { "name": "A" }, { "name": "A" } ] })", {"Canvas/A"}},
        {"two roots", R"({ "name": "Canvas" }, { "name": "Canvas" })", {"Canvas"}},
        {"two unnamed instances", R"({ "name": "Canvas", "children": [ { "template": "Card" }, { "template": "Card" } ] })",
         {"Canvas/Card"}},
        {"a child added by an instance", R"({ "name": "Canvas", "children": [
             { "template": "Card", "children": [ { "name": "Label" } ] } ] })",
         {"Canvas/Card/Label"}},
        {"same names under different parents", R"({ "name": "Canvas", "children": [
             { "name": "A", "children": [ { "name": "X" } ] }, { "name": "B", "children": [ { "name": "X" } ] } ] })",
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file name of its own per case: each place is reported once per file.
        const std::string scene = "S" + std::to_string(n++);
        // The returned path is kept because each warning must begin with it.
        const std::string file = WriteAsset("scenes/" + scene, R"({ "format": 1, "objects": [ )" + c.scene + " ] }");
        LogCapture log;
        std::string error;
        ASSERT_TRUE(Scenes().LoadSceneNow(scene, &error)) << error << " (a warning, not an error)";
        std::vector<std::string> warned;
        for (const auto& line : log.Lines(Platform::LogLevel::Warning))
            if (line.find("more than one object of this name under one parent") != std::string::npos) {
                // Searching backwards from position 0 can match only at the start, so this tests
                // that the line begins with the file path.
                EXPECT_EQ(line.rfind(file + ": ", 0), 0u) << line;
                warned.push_back(line.substr(file.size() + 2, line.find(": ", file.size() + 2) - file.size() - 2));
            }
        // The whole list is compared, so a path reported twice fails too: three children named A
        // must give one "Canvas/A", not two.
        EXPECT_EQ(warned, c.warned) << log.All();
    }
}

TEST_F(TemplateOverrideTest, ATemplateWithSharedNamesWarnsOnceForAllItsInstances) {
    // The clash lies inside the template file, so each instance contains it, and the warning names
    // the template's file and path rather than the place of an instance.
    WriteAsset("templates/Twins", R"({ "format": 1, "object": { "name": "Twins", "children": [
        { "name": "Eye" }, { "name": "Eye" } ] } })");
    LogCapture log;
    ASSERT_NE(Platform::TemplateRef{"Twins"}.Instantiate(), nullptr);
    ASSERT_NE(Platform::TemplateRef{"Twins"}.Instantiate(), nullptr);
    // Two instances were made, so a count of 2 would mean the warning is repeated per instance.
    EXPECT_EQ(log.Count("Twins.json: Twins/Eye: more than one object of this name"), 1) << log.All();
}

}  // namespace
}  // namespace SceneTests
