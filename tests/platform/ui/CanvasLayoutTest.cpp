// The screen scaler's factor in each mode and the root canvas layout that follows from it.
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Platform;
using namespace UiTest;

// One row of the scale factor table: the inputs in the order ComputeScaleFactor takes them, then
// the factor expected. The match value has no effect on the Expand and Shrink rows.
struct ScalerCase {
    const char* name;
    Vec2 screen;
    Vec2 reference;
    ScreenMatchMode mode;
    float match;
    float factor;
};

class ScalerModes : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerModes, Factor) {
    const ScalerCase& c = GetParam();
    EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, c.reference, c.mode, c.match), c.factor, 1e-4f) << c.name;
}

// Each factor comes from two ratios, screen over reference for width and height. "height only" has
// 540/1080 = 0.5 and 1200/1920 = 0.625, and match 1 picks the second. "quarter blend" has ratios 1
// and 2, so 2^(0.75 * 0 + 0.25 * 1), about 1.19. For 1536x2048 the ratios are about 1.42 and 1.07;
// Expand takes the smaller, Shrink the larger. A zero screen or reference side gives no usable
// ratio, so the factor falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ScalerModes,
    ::testing::Values(
        ScalerCase{"width only", {540, 960}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.5f},
        ScalerCase{"height only", {540, 1200}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 0.625f},
        // log2 blend: 2^((log2 0.5 + log2 2) / 2) = 1, not the arithmetic mean 1.25
        ScalerCase{"log blend", {540, 3840}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        ScalerCase{"quarter blend", {1080, 3840}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.25f,
                   std::exp2(0.25f)},
        ScalerCase{"expand takes the smaller ratio", {1536, 2048}, {1080, 1920}, ScreenMatchMode::Expand, 0.5f,
                   2048.0f / 1920.0f},
        ScalerCase{"shrink takes the larger ratio", {1536, 2048}, {1080, 1920}, ScreenMatchMode::Shrink, 0.5f,
                   1536.0f / 1080.0f},
        ScalerCase{"match clamped to 0..1", {540, 960}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 7.0f, 0.5f},
        ScalerCase{"minimised window keeps 1:1", {0, 0}, {1080, 1920}, ScreenMatchMode::Expand, 0.5f, 1.0f},
        ScalerCase{"bad reference keeps 1:1", {540, 960}, {0, 1920}, ScreenMatchMode::Shrink, 0.5f, 1.0f}));

class CanvasLayoutTest : public ::testing::Test {
protected:
    // The screen size is static state shared by all tests, so the reset runs on both sides of each
    // one.
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
};

TEST_F(CanvasLayoutTest, RootCanvasCoversTheScreenInLayoutUnits) {
    ElementRect::SetScreenSize({540, 1200});
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.0f);   // width: factor 0.5
    // The scaler settings take effect in a layout pass, so the checks on the rect must come after
    // this call.
    Canvas::LayoutAll({540, 1200});

    const ElementRect& r = root->Rect();
    EXPECT_EQ(r.AnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(r.AnchorMax(), (Vec2{0, 0}));
    EXPECT_EQ(r.Pivot(), (Vec2{0.5f, 0.5f}));
    // With both anchors at the screen's origin and a centred pivot, the position is the screen
    // centre in pixels: 540/2 and 1200/2.
    EXPECT_EQ(r.AnchoredPosition(), (Vec2{270, 600}));
    // The size is in layout units, screen divided by factor: 540/0.5 = 1080 and 1200/0.5 = 2400.
    // The 0.5 scale brings it back to the screen's pixels.
    EXPECT_EQ(r.Size(), (Vec2{1080, 2400}));
    EXPECT_FLOAT_EQ(r.LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(r.LocalScale().y, 0.5f);
    // Corner 0 is the bottom left and corner 2 the top right, so these two are enough to fix the
    // whole rectangle.
    const auto corners = r.WorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-3);
    EXPECT_NEAR(corners[0].y, 0, 1e-3);
    EXPECT_NEAR(corners[2].x, 540, 1e-3);
    EXPECT_NEAR(corners[2].y, 1200, 1e-3);
    EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->ScaleFactor(), 0.5f);

    // An element at the top-right corner of the layout lands at the screen's top-right pixel.
    SceneObject* e = MakeElement("Corner", root, {540, 1200}, {10, 10});
    const Vec2 p = e->Rect().WorldPosition();
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 1200, 1e-3);

    // The mode can change at run time; the next layout follows.
    scaler->SetMatchMode(ScreenMatchMode::Shrink);
    Canvas::LayoutAll({540, 1200});
    EXPECT_FLOAT_EQ(r.LocalScale().x, 0.625f);
    EXPECT_NEAR(r.Size().x, 540 / 0.625f, 1e-3);
}

TEST_F(CanvasLayoutTest, CanvasUnderAPlainParentStillCoversTheScreen) {
    ElementRect::SetScreenSize({400, 800});
    SceneObject* engine = SceneObject::Create("Engine");
    // The parent's scale would double the canvas if the layout ignored it.
    engine->Rect().SetLocalScale(Vec2{2, 2});
    SceneObject* sys = SceneObject::Create("System", engine);
    sys->AddComponent<Canvas>();
    auto* scaler = sys->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(2.0f);
    Canvas::LayoutAll({400, 800});
    const auto c = sys->Rect().WorldCorners();
    EXPECT_NEAR(c[0].x, 0, 1e-3);
    EXPECT_NEAR(c[0].y, 0, 1e-3);
    EXPECT_NEAR(c[2].x, 400, 1e-3);
    EXPECT_NEAR(c[2].y, 800, 1e-3);
    // The total scale is the constant factor 2, not 2 * 2 = 4, so the canvas cancels its parent's
    // scale in its own.
    EXPECT_NEAR(sys->Rect().LossyScale().x, 2.0f, 1e-5);
}

// A and C tie at 5 and keep the order they were created in, while B goes first with -1. The
// inactive canvas, with order 0, would otherwise sit between B and A.
TEST_F(CanvasLayoutTest, RootCanvasesAreOrderedBySortOrderThenRootOrder) {
    SceneObject* a = MakeCanvas(100, 100, 1, 5, "A");
    SceneObject* b = MakeCanvas(100, 100, 1, -1, "B");
    SceneObject* c = MakeCanvas(100, 100, 1, 5, "C");
    SceneObject* hidden = MakeCanvas(100, 100, 1, 0, "Hidden");
    hidden->SetActive(false);
    // A nested canvas belongs to its root and is not a root canvas of its own.
    SceneObject* nested = SceneObject::Create("Nested", a);
    // An order of -100 would put this canvas at the front of the list if it were counted as a
    // root.
    nested->AddComponent<Canvas>()->SetSortOrder(-100);
    const auto roots = Canvas::RootCanvases();
    // Fatal on a mismatch, because the checks below index the list.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(&roots[0]->GetSceneObject(), b);
    EXPECT_EQ(&roots[1]->GetSceneObject(), a);
    EXPECT_EQ(&roots[2]->GetSceneObject(), c);
    EXPECT_FALSE(nested->GetComponent<Canvas>()->IsRootCanvas());
}

}  // namespace
