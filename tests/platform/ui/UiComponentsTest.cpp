// The ui field tables as scene files use them.
#include "UiTestSupport.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/PressFeedback.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Platform;
using namespace UiTest;

// Checks the link between scene JSON and the interface components: names must be registered,
// fields must reach the getters, and bad values must fail the load with a useful message. Load
// parses a JSON text directly, without a scene file on disk, and hands back the root objects and
// the collected errors. The last test leaves JSON aside and copies objects in memory, to see that
// state set at run time is copied as well.
class UiComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        RegisterUiComponents(ComponentRegistry::Instance());
    }
    void TearDown() override { ResetAll(); }

    // Returns whether the load succeeded. The context lives only during the call, so its error
    // text is copied to `errors`, which is overwritten on success too. The objects belong to
    // `roots`, and pointers into them are good only as long as it keeps them.
    bool Load(const char* text, std::vector<std::unique_ptr<SceneObject>>& roots, std::string& errors) {
        LoadContext ctx("ui_test.json");
        const bool ok = SceneFile::LoadFromJson(Json::parse(text), ctx, roots);
        errors = ctx.ErrorText();
        return ok;
    }
};

TEST_F(UiComponentsTest, EveryComponentIsRegistered) {
    // These are the names that "type" may use in a scene file; one that is missing from the
    // registry is printed with the failure.
    for (const char* name : {"Canvas", "CanvasScaler", "Image", "RawImage", "Label", "Mask", "CanvasGroup", "Button",
                             "PressFeedback", "PointerEventSource"})
        EXPECT_NE(ComponentRegistry::Instance().Find(name), nullptr) << name;
}

TEST_F(UiComponentsTest, FieldsReadFromASceneFile) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::string errors;
    // Nearly every value here is picked to stand out, so that a field which is skipped or mixed up
    // with another shows in the checks below. In the raw string the \n of "text" is still a
    // backslash and an n; the JSON parser makes the newline of it.
    ASSERT_TRUE(Load(R"({"format": 1, "objects": [
        {"name": "Canvas", "components": [
            {"type": "Canvas", "sortOrder": 3},
            {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "screenMatchMode": "Expand",
             "matchWidthOrHeight": 0.25}],
         "children": [
            {"name": "Panel", "components": [
                {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}],
             "children": [
                {"name": "Title", "components": [
                    {"type": "Label", "text": "Hi\nthere", "font": "DejaVuSans-Bold", "fontSize": 48,
                     "alignment": "LowerRight", "color": [1, 0, 0, 0.5], "raycastTarget": false}]},
                {"name": "Play", "components": [
                    {"type": "Image", "color": "#00FF00"},
                    {"type": "Button", "onClick": [{"target": "Canvas/Panel/Play", "method": "Click"}]},
                    {"type": "PressFeedback", "pressedScale": 0.8}]}]}]}]})",
                     roots, errors))
        << errors;
    // Only the canvas is a root; the panel and its children hang below it. Fatal, because the next
    // line takes the first element.
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& canvas = *roots[0];
    EXPECT_EQ(canvas.GetComponent<Canvas>()->SortOrder(), 3);
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->MatchMode(), ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->ReferenceResolution(), (Vec2{1080, 1920}));
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.25f);
    // Paths given to FindByPath start below the object it is called on, so "Canvas" is not part of
    // them, unlike the binding's target in the JSON, which starts at the root.
    auto* group = canvas.FindByPath("Panel")->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    auto* label = canvas.FindByPath("Panel/Title")->GetComponent<Label>();
    EXPECT_EQ(label->Text(), "Hi\nthere");
    EXPECT_EQ(label->Font(), "DejaVuSans-Bold");
    EXPECT_EQ(label->FontSize(), 48);
    EXPECT_EQ(label->Alignment(), TextAlignment::LowerRight);
    EXPECT_EQ(label->GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(label->RaycastTarget());
    SceneObject* play = canvas.FindByPath("Panel/Play");
    // Six hex digits carry no alpha, which then is 1; the label's colour above was given as an
    // array with its own alpha of 0.5.
    EXPECT_EQ(play->GetComponent<Image>()->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(play->GetComponent<Button>()->OnClickBindings().size(), 1u);
    EXPECT_FLOAT_EQ(play->GetComponent<PressFeedback>()->PressedScale(), 0.8f);
}

// Covers both ways an enumeration can be wrong: a name that does not exist and a number beyond the
// last value.
TEST_F(UiComponentsTest, BadEnumerationValuesAreLoadErrors) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::string errors;
    EXPECT_FALSE(Load(R"({"format": 1, "objects": [{"name": "C", "components": [
        {"type": "CanvasScaler", "screenMatchMode": "Sideways"}]}]})",
                      roots, errors));
    // The message must give both the rejected value and the field, so that the place can be found
    // in a large scene file.
    EXPECT_NE(errors.find("Sideways"), std::string::npos) << errors;
    EXPECT_NE(errors.find("CanvasScaler.screenMatchMode"), std::string::npos) << errors;
    // Whatever the failed load left in the vector is dropped before the next one fills it.
    roots.clear();
    EXPECT_FALSE(Load(R"({"format": 1, "objects": [{"name": "C", "components": [
        {"type": "Label", "alignment": 9}]}]})",
                      roots, errors));
    EXPECT_NE(errors.find("out of range"), std::string::npos) << errors;
}

// A copy of a node that shows a texture set at run time shows the same texture and part of it,
// nested below the copied root too.
TEST_F(UiComponentsTest, CopiesOfRawImagesKeepTheirRunTimeTexture) {
    SceneObject* root = MakeCanvas(200, 200);
    auto* raw = MakeElement("Thumb", root, {0, 0}, {50, 50})->AddComponent<RawImage>();
    auto texture = Texture2D::Create(4, 4);
    raw->SetTexture(texture);
    // The middle half of the texture's width, so a copy that fell back to the whole texture would
    // be noticed.
    raw->SetUvRect({0.25f, 0, 0.5f, 1});
    // The first pass copies the node that has the RawImage, the second the canvas above it, where
    // the component lies deeper in the copy.
    for (const SceneObject* original : std::vector<const SceneObject*>{&raw->GetSceneObject(), root}) {
        SceneObject* copy = SceneObject::Instantiate(*original, root, false);
        // The search includes the object it starts from, which the first pass needs. In the second
        // pass the copied canvas holds two such images, the original's and that of the first copy;
        // both show the same texture, so either will do.
        auto* copied = copy->GetComponentInChildren<RawImage>();
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->GetTexture(), texture);
        EXPECT_EQ(copied->UvRect(), (RectF{0.25f, 0, 0.5f, 1}));
    }
}

}  // namespace
