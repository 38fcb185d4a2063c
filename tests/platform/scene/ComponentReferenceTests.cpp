// References to components in scene files: the n-th component of a type on an object, the one
// named by its type, and fields typed as an interface that components implement; how they are
// written back and remapped into copies.
#include "SceneTestSupport.h"

#include "platform/scene/FieldTable.h"

namespace SceneTests {

// An interface two component types implement.
class IPokeable {
public:
    // The virtual members make the type polymorphic, which ACopyPointsIntoItself relies on: it
    // uses dynamic_cast to get from an IPokeable* to the Component* of the same object.
    virtual ~IPokeable() = default;
    virtual std::string Kind() const = 0;
};

// The interface is a second base unrelated to Component, so a field typed IPokeable* can only be
// filled by finding a component that also implements it, not by a plain upcast from Component.
class Stone : public Platform::Component, public IPokeable {
    FERN_COMPONENT(Stone)
public:
    std::string Kind() const override { return "stone"; }
};
void Stone::Describe(Platform::TypeBuilder<Stone>&) {}

class Leaf : public Platform::Component, public IPokeable {
    FERN_COMPONENT(Leaf)
public:
    std::string Kind() const override { return "leaf"; }
};
void Leaf::Describe(Platform::TypeBuilder<Leaf>&) {}

class Holder : public Platform::Component {
    FERN_COMPONENT(Holder)
public:
    // Null by default, so a field that a scene leaves out reads as "none" in the expectations
    // below.
    IPokeable* pokeable = nullptr;
    std::vector<IPokeable*> pokeables;
    Recorder* recorder = nullptr;
    Platform::Handle<Recorder> weakRecorder;
};
// The names given here are the keys a scene uses, the names FindField looks up, and the second
// half of error texts such as "Holder.recorder".
void Holder::Describe(Platform::TypeBuilder<Holder>& t) {
    t.Field("pokeable", &Holder::pokeable);
    t.Field("pokeables", &Holder::pokeables);
    t.Field("recorder", &Holder::recorder);
    t.Field("weakRecorder", &Holder::weakRecorder);
}

namespace {

using Platform::SceneObject;

class ComponentReferenceTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A scene names components by their "type" string, so these types are registered before a
        // test loads one.
        auto& registry = Platform::ComponentRegistry::Instance();
        registry.Add<Stone>();
        registry.Add<Leaf>();
        registry.Add<Holder>();
    }
    // "Canvas/Both" carries a Stone, a Leaf and two Recorders ("first", "second"); "Canvas/H"
    // holds a Holder with `fields`.
    std::string Scene(const std::string& fields) {
        // `fields` is pasted after a comma, so it must hold at least one JSON member; an empty
        // string would leave a trailing comma. The order in "Both" matters to the tests: counted
        // as IPokeable, Stone is number 0 and Leaf number 1, and the Recorders around them do not
        // count.
        return R"({ "format": 1, "objects": [ { "name": "Canvas", "children": [
            { "name": "Both", "components": [ { "type": "Stone" }, { "type": "Recorder", "tag": "first" },
                                              { "type": "Leaf" }, { "type": "Recorder", "tag": "second" } ] },
            { "name": "H", "components": [ { "type": "Holder", )" + fields + " } ] } ] } ] }";
    }
    // Writes the scene under "scenes/R", loads it at once as "R" and returns the Holder of "H". A
    // failed load is recorded as a test failure and gives null, so callers assert on the result
    // before they use it.
    Holder* LoadHolder(const std::string& fields) {
        WriteAsset("scenes/R", Scene(fields));
        std::string error;
        if (!Scenes().LoadSceneNow("R", &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return SceneObject::Find("H")->GetComponent<Holder>();
    }
};

// Null becomes "none", so a table row can state a missing reference as a plain string.
std::string KindOf(const IPokeable* p) { return p ? p->Kind() : "none"; }
std::string TagOf(const Recorder* r) { return r ? r->tag : "none"; }

TEST_F(ComponentReferenceTest, AReferenceNamesWhichComponentOfTheObject) {
    struct Case {
        const char* what;
        std::string fields;
        std::string pokeable, recorder, weakRecorder;
    };
    // An index counts only the components that fit the field. With index 1 the IPokeable field
    // skips the Stone (0) and takes the Leaf (1), while the Recorder fields skip "first" and take
    // "second". Fields a row does not mention are expected to stay null.
    const Case cases[] = {
        {"a path: the first of the field's type", R"("pokeable": "Canvas/Both", "recorder": "Canvas/Both")", "stone",
         "first", "none"},
        {"an index: the second", R"("pokeable": { "path": "Canvas/Both", "index": 1 },
                                     "recorder": { "path": "Canvas/Both", "index": 1 },
                                     "weakRecorder": { "path": "Canvas/Both", "index": 1 })",
         "leaf", "second", "second"},
        {"a component type for an interface field", R"("pokeable": { "path": "Canvas/Both", "component": "Leaf" })", "leaf",
         "none", "none"},
        {"type and index count that type", R"("recorder": { "path": "Canvas/Both", "component": "Recorder", "index": 1 })",
         "none", "second", "none"},
        {"null", R"("pokeable": null, "recorder": null)", "none", "none", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Holder* h = LoadHolder(c.fields);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(KindOf(h->pokeable), c.pokeable);
        EXPECT_EQ(TagOf(h->recorder), c.recorder);
        EXPECT_EQ(TagOf(h->weakRecorder.Get()), c.weakRecorder);
    }
}

// An entry may be an object with an index or a bare path, and both forms can be mixed in one list.
// The list keeps the order of the file, here the Leaf before the Stone, not the order of the
// components on the object.
TEST_F(ComponentReferenceTest, AListOfInterfaceReferences) {
    Holder* h = LoadHolder(R"("pokeables": [ { "path": "Canvas/Both", "index": 1 }, "Canvas/Both" ])");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->pokeables.size(), 2u);
    EXPECT_EQ(KindOf(h->pokeables[0]), "leaf");
    EXPECT_EQ(KindOf(h->pokeables[1]), "stone");
}

TEST_F(ComponentReferenceTest, AReferenceThatMissesIsALoadErrorWithTheField) {
    struct Case {
        const char* what;
        std::string fields;
        std::string expected;
    };
    // Indexes count from 0, so with two Recorders index 2 is the first that misses. Naming a
    // component type does not lift the check against the field's type: "Both" does have a
    // Recorder, but it is no IPokeable.
    const Case cases[] = {
        {"index past the last", R"("recorder": { "path": "Canvas/Both", "index": 2 })",
         "Canvas/H: Holder.recorder: object \"Canvas/Both\" has no Recorder number 2 (it has 2, counted from 0)"},
        {"no such type on the object", R"("pokeable": "Canvas/H")",
         "Canvas/H: Holder.pokeable: object \"Canvas/H\" has no SceneTests::IPokeable"},
        {"a named type that is not the field's", R"("pokeable": { "path": "Canvas/Both", "component": "Recorder" })",
         "Holder.pokeable: the Recorder of \"Canvas/Both\" is not a SceneTests::IPokeable"},
        {"an unknown key", R"("recorder": { "path": "Canvas/Both", "nth": 1 })",
         "Holder.recorder: unexpected \"nth\" in a component reference"},
        {"no path", R"("recorder": { "index": 1 })", "Holder.recorder: a component reference needs a \"path\""},
        {"a negative index", R"("recorder": { "path": "Canvas/Both", "index": -1 })",
         "Holder.recorder: number out of range"},
        {"not a reference", R"("weakRecorder": 5)", "Holder.weakRecorder: expected an object path"},
        {"an unknown object", R"("pokeable": { "path": "Canvas/Gone", "index": 1 })",
         "Holder.pokeable: unknown object \"Canvas/Gone\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAsset("scenes/R", Scene(c.fields));
        std::string error;
        LogCapture log;
        // A reference that misses fails the whole load.
        EXPECT_FALSE(Scenes().LoadSceneNow("R", &error));
        // Searched as a part of the message, so a row may leave out the "Canvas/H: " in front of
        // the field.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(ComponentReferenceTest, ReferencesAreWrittenInTheFormThatReadsThemBack) {
    Holder* h = LoadHolder(R"("pokeable": { "path": "Canvas/Both", "component": "Leaf" },
                              "recorder": "Canvas/Both", "weakRecorder": { "path": "Canvas/Both", "index": 1 })");
    ASSERT_NE(h, nullptr);
    const Platform::TypeInfo& info = h->GetTypeInfo();
    // The Leaf was read by its type name but is written by its number among the IPokeables, which
    // is 1. The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(info.FindField("pokeable")->write(*h), (Platform::Json{{"path", "Canvas/Both"}, {"index", 1}}));
    // The first component of the field's type needs no index, so the bare path is written.
    EXPECT_EQ(info.FindField("recorder")->write(*h), Platform::Json("Canvas/Both"));
    EXPECT_EQ(info.FindField("weakRecorder")->write(*h), (Platform::Json{{"path", "Canvas/Both"}, {"index", 1}}));
}

TEST_F(ComponentReferenceTest, ACopyPointsIntoItself) {
    WriteAsset("scenes/C", R"({ "format": 1, "objects": [ { "name": "Group", "children": [
        { "name": "Both", "components": [ { "type": "Stone" }, { "type": "Leaf" } ] },
        { "name": "H", "components": [ { "type": "Holder", "pokeable": { "path": "Group/Both", "index": 1 },
                                         "pokeables": [ "Group/Both" ] } ] } ] } ] })");
    ASSERT_TRUE(Scenes().LoadSceneNow("C"));
    SceneObject* group = SceneObject::Find("Group");
    SceneObject* copy = SceneObject::Instantiate(*group, nullptr);
    // Looked up from the copy, because "H" and "Both" now exist twice in the scene.
    Holder* copied = copy->FindChild("H")->GetComponent<Holder>();
    SceneObject* copiedBoth = copy->FindChild("Both");
    // Both sides are compared as Component pointers. The expected one is the Leaf of the copied
    // "Both"; a reference still aimed at the original group would differ.
    EXPECT_EQ(dynamic_cast<Platform::Component*>(copied->pokeable), copiedBoth->GetComponent<Leaf>());
    ASSERT_EQ(copied->pokeables.size(), 1u);
    EXPECT_EQ(dynamic_cast<Platform::Component*>(copied->pokeables[0]), copiedBoth->GetComponent<Stone>());
}

}  // namespace
}  // namespace SceneTests
