// Hostile scene and template files (out-of-range numbers, deep nesting) are load errors, not
// crashes; a deep but reasonable scene still loads.
#include "SceneTestSupport.h"

namespace SceneTests {
namespace {

// `levels` objects, each the only child of the one before.
std::string NestedChildren(int levels) {
    // All the openings are written first, then the leaf, then the same number of closings. Loops
    // rather than recursion let the helper itself cope with 100,000 levels. NestedChildren(1) is
    // one "N" holding "Leaf".
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({ "name": "N", "children": [ )";
    text += R"({ "name": "Leaf" })";
    for (int i = 0; i < levels; ++i) text += " ] }";
    return text;
}

std::string Scene(const std::string& object) { return R"({ "format": 1, "objects": [ )" + object + " ] }"; }
// A template holds a single "object", where a scene holds a list of them.
std::string Template(const std::string& object) { return R"({ "format": 1, "object": )" + object + " }"; }

using SceneFileLimitsTest = SceneTest;

TEST_F(SceneFileLimitsTest, HostileFilesFailToLoadAndTheCurrentSceneStays) {
    struct Case {
        const char* what;
        std::string scene;
        std::string templ;   // "templates/Deep", when the scene uses it
        std::string expected;
    };
    // This nests plain arrays inside one component field, so the depth limit must cover values as
    // well as child objects.
    const std::string deepValue = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"a number out of range", Scene(R"({ "name": "A", "rect": { "rotation": 1e400 } })"), "",
         "malformed JSON: [json.exception.out_of_range.406] number overflow"},
        {"100,000 nested children", Scene(NestedChildren(100000)), "", "nested more than 256 levels deep"},
        {"100,000 nested values",
         Scene(R"({ "name": "A", "components": [ { "type": "Marker", "list": )" + deepValue + " } ] }"), "",
         "nested more than 256 levels deep"},
        {"a template with 100,000 nested children", Scene(R"({ "template": "Deep", "name": "A" })"),
         Template(NestedChildren(100000)), "nested more than 256 levels deep"},
        {"a template with a number out of range", Scene(R"({ "template": "Deep", "name": "A" })"),
         Template(R"({ "name": "T", "rect": { "pos": [1e400, 0] } })"), "number overflow"},
    };
    WriteAsset("scenes/Good", Scene(R"({ "name": "Keep" })"));
    ASSERT_TRUE(Scenes().LoadSceneNow("Good"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAsset("scenes/Bad", c.scene);
        // An empty `templ` is replaced by a valid template, so that the failure comes from the
        // scene file alone.
        WriteAsset("templates/Deep", c.templ.empty() ? Template(R"({ "name": "T" })") : c.templ);
        // The template keeps its name while its content changes from round to round. A cached copy
        // from an earlier round could hide the new file.
        Platform::TemplateCache::Clear();
        std::string error;
        EXPECT_FALSE(Scenes().LoadSceneNow("Bad", &error));
        // The printed error is cut to 300 characters, in case it quotes part of a huge input.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 300);
        EXPECT_EQ(Scenes().ActiveScene().name, "Good");
        EXPECT_NE(Platform::SceneObject::Find("Keep"), nullptr);
    }
}

TEST_F(SceneFileLimitsTest, ADeepButReasonableSceneLoads) {
    // 100 levels of objects take 202 levels of JSON nesting, within the scene limit of 256.
    WriteAsset("scenes/Deep", Scene(NestedChildren(100)));
    std::string error;
    ASSERT_TRUE(Scenes().LoadSceneNow("Deep", &error)) << error;
    int depth = 0;
    // The loop follows only children and stops at "Leaf", which has none, so it counts the 100
    // objects named "N". The result is right only if Find returns the outermost of them; starting
    // one level lower would give 99.
    for (const Platform::SceneObject* o = Platform::SceneObject::Find("N"); o && o->ChildCount() == 1; o = o->Child(0))
        ++depth;
    EXPECT_EQ(depth, 100);
    EXPECT_NE(Platform::SceneObject::Find("Leaf"), nullptr);
}

}  // namespace
}  // namespace SceneTests
