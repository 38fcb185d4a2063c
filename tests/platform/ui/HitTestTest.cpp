// Which graphic a pointer hits: draw order, masks (nested ones intersect), groups that let
// raycasts through, the raycast flag, inactive objects and canvases by sort order.
#include "UiTestSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;
using namespace UiTest;

class HitTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        canvas = MakeCanvas(200, 200);
        // Background over the whole screen; every test puts things in front of it.
        back = &MakeImage("Back", canvas, {0, 0}, {200, 200})->GetSceneObject();
    }
    void TearDown() override { ResetAll(); }
    static SceneObject* Hit(Vec2 p) { return EventSystem::HitObjectAt(p); }

    SceneObject* canvas = nullptr;
    SceneObject* back = nullptr;
};

TEST_F(HitTestTest, LaterSiblingsAreOnTop) {
    SceneObject* a = &MakeImage("A", canvas, {0, 0}, {100, 100})->GetSceneObject();
    SceneObject* b = &MakeImage("B", canvas, {25, 0}, {100, 100})->GetSceneObject();
    EXPECT_EQ(Hit({60, 100}), a);
    EXPECT_EQ(Hit({120, 100}), b);
    a->SetAsLastSibling();
    EXPECT_EQ(Hit({120, 100}), a);
    EXPECT_EQ(Hit({5, 5}), back);
}

TEST_F(HitTestTest, NestedMasksIntersect) {
    // Outer mask: x 20..180; inner mask: x 80..200 (y everywhere) -> together x 80..180.
    SceneObject* outer = MakeElement("Outer", canvas, {0, 0}, {160, 200});
    auto* outerMask = outer->AddComponent<Mask>();
    SceneObject* inner = MakeElement("Inner", outer, {40, 0}, {120, 200});
    inner->AddComponent<Mask>();
    SceneObject* item = &MakeImage("Item", inner, {0, 0}, {400, 400})->GetSceneObject();

    EXPECT_EQ(Hit({100, 100}), item);
    EXPECT_EQ(Hit({50, 100}), back);    // inside the outer mask, outside the inner
    EXPECT_EQ(Hit({190, 100}), back);   // inside the inner mask, outside the outer
    outerMask->SetEnabled(false);
    EXPECT_EQ(Hit({190, 100}), item);
}

TEST_F(HitTestTest, NonBlockingGroupLetsTouchesThrough) {
    SceneObject* panel = MakeElement("Panel", canvas, {0, 0}, {200, 200});
    auto* group = panel->AddComponent<CanvasGroup>();
    SceneObject* sub = MakeElement("Sub", panel, {0, 0}, {200, 200});
    SceneObject* item = &MakeImage("Item", sub, {0, 0}, {100, 100})->GetSceneObject();
    EXPECT_EQ(Hit({100, 100}), item);
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({100, 100}), back);
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);   // invisible but still blocking
    EXPECT_EQ(Hit({100, 100}), item);
    group->SetInteractable(false);   // gates buttons, not hits
    EXPECT_EQ(Hit({100, 100}), item);
}

TEST_F(HitTestTest, RaycastFlagActiveAndEnabled) {
    Image* img = MakeImage("Item", canvas, {0, 0}, {100, 100});
    EXPECT_EQ(Hit({100, 100}), &img->GetSceneObject());
    img->SetRaycastTarget(false);
    EXPECT_EQ(Hit({100, 100}), back);
    img->SetRaycastTarget(true);
    img->SetEnabled(false);
    EXPECT_EQ(Hit({100, 100}), back);
    img->SetEnabled(true);
    img->GetSceneObject().SetActive(false);
    EXPECT_EQ(Hit({100, 100}), back);
}

TEST_F(HitTestTest, RotatedElementsAreHitByTheirShape) {
    SceneObject* bar = &MakeImage("Bar", canvas, {0, 0}, {160, 20})->GetSceneObject();
    EXPECT_EQ(Hit({170, 100}), bar);
    EXPECT_EQ(Hit({100, 170}), back);
    bar->Rect().SetRotation(90);
    EXPECT_EQ(Hit({170, 100}), back);
    EXPECT_EQ(Hit({100, 170}), bar);
}

TEST_F(HitTestTest, HigherSortOrderCanvasIsOnTopWhateverTheRootOrder) {
    SceneObject* overlay = MakeCanvas(200, 200, 1, 10, "Overlay");
    SceneObject* popup = &MakeImage("Popup", overlay, {0, 0}, {50, 50})->GetSceneObject();
    SceneObject* later = MakeCanvas(200, 200, 1, 0, "Later");
    SceneObject* cover = &MakeImage("Cover", later, {0, 0}, {200, 200})->GetSceneObject();
    EXPECT_EQ(Hit({100, 100}), popup);
    EXPECT_EQ(Hit({10, 10}), cover);
}

}  // namespace
