/*
 * Checks the layout helpers against hand-computed numbers: sizes, positions, rotation, rectangles
 * seen from other elements, and conversion from screen pixels to layout units. Most tests use a
 * fixture that sets the screen size, builds a canvas with a scaler and runs a layout pass; the
 * value-only tests need no scene. A test that changes the screen must pass the new size to
 * ElementRect and run the layout again before it reads anything that depends on the scale. Helpers
 * that take float lists are also given lists that are too short, and a log capture counts the
 * resulting error.
 */
#include "LogCapture.h"
#include "core/AreaExt.h"
#include "core/ElementRectExt.h"
#include "core/FloatExt.h"
#include "core/PairExt.h"
#include "core/RgbaExt.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::ElementRect;
using Platform::SceneObject;
using Platform::Vec2;
using namespace Tamsel;

namespace {

// Compares each axis with a tolerance of 0.001, enough to absorb float error but still smaller
// than the 0.005 steps the rounding tests need to tell apart.
void ExpectVec(Vec2 actual, Vec2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}
void ExpectArea(const Area& a, const Area& e, const char* what = "") {
    EXPECT_NEAR(a.x, e.x, 1e-3) << what;
    EXPECT_NEAR(a.y, e.y, 1e-3) << what;
    EXPECT_NEAR(a.width, e.width, 1e-3) << what;
    EXPECT_NEAR(a.height, e.height, 1e-3) << what;
}

// A root canvas with a scaler against 1080 x 1920 (so the factor is screen width / 1080 on
// portrait screens of that shape), laid out like the frame loop does.
class LayoutTest : public ::testing::Test {
protected:
    // The screen size is set before the canvas exists, and the layout runs last, once both canvas
    // and scaler are attached, so tests start with a valid scale.
    void SetUp() override {
        Platform::SceneManager::Instance().Reset();
        Platform::ElementRect::SetScreenSize(screen);
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
        Layout();
    }
    // The screen size is static and outlives the fixture, so a test that switched to 2160 x 3840
    // would otherwise pass it on to the next one.
    void TearDown() override {
        Platform::SceneManager::Instance().Reset();
        Platform::ElementRect::SetScreenSize({1080, 1920});
    }
    // Reads the screen member at the time of the call, so assign the new size before calling it.
    void Layout() { Platform::Canvas::LayoutAll(screen); }
    // A null parent gives an object outside the canvas. Anchors and pivot stay at their defaults,
    // so size delta is the real size until a test stretches the anchors.
    SceneObject* Make(const char* name, SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        return o;
    }
    Vec2 screen{1080, 1920};
    SceneObject* canvas = nullptr;
};

}  // namespace

// With the pivot on the anchor, the left edge lies at -pivot.x * width and the right edge at (1 -
// pivot.x) * width. For pivot 0.5 and width 200 that is -100 and 100.
TEST_F(LayoutTest, SetSizeKeepsThePivotInPlace) {
    struct Case {
        Vec2 pivot;
        float left, right;   // edges after growing 100 x 100 to 200 x 100, relative to the anchor
    };
    const Case cases[] = {{{0, 0.5f}, 0, 200}, {{0.5f, 0.5f}, -100, 100}, {{1, 0.5f}, -200, 0}};
    for (const Case& c : cases) {
        SceneObject* o = Make("Box", canvas, {0, 0}, {100, 100});
        o->Rect().SetPivot(c.pivot);
        const float leftBefore = o->Rect().OffsetMin().x;
        ElementRectExt::SetSize(o->Rect(), {200, 100});
        EXPECT_FLOAT_EQ(o->Rect().OffsetMin().x, c.left) << c.pivot.x;
        EXPECT_FLOAT_EQ(o->Rect().OffsetMax().x, c.right) << c.pivot.x;
        // The left edge began at -100 * pivot.x, so it must move by the pivot's share of the added
        // 100: 0, -50 and -100 for the three cases.
        EXPECT_FLOAT_EQ(o->Rect().OffsetMin().x - leftBefore, c.left - (-100 * c.pivot.x)) << c.pivot.x;
        ExpectVec(ElementRectExt::Pos(o->Rect()), {0, 0});
        ExpectVec(ElementRectExt::Size(o->Rect()), {200, 100});
    }

    SceneObject* o = Make("Box", canvas, {0, 0}, {100, 100});
    // Each setter leaves the other side alone: 100 x 100 becomes 40 x 100, then 40 x 30. The
    // factors below build on that, giving 120 x 90 and then 60 x 45.
    ElementRectExt::SetWidth(o->Rect(), 40);
    ElementRectExt::SetHeight(o->Rect(), 30);
    ExpectVec(o->Rect().Size(), {40, 30});
    ElementRectExt::MultiplySize(o->Rect(), 3);
    ExpectVec(o->Rect().Size(), {120, 90});
    ElementRectExt::DivideSize(o->Rect(), 2);
    ExpectVec(o->Rect().Size(), {60, 45});
    // The flag says whether the area's own x and y are left out. With true the element stays at
    // (0, 0); with false it moves to (7, 8).
    ElementRectExt::SetSize(o->Rect(), Area(7, 8, 10, 20), true);
    ExpectVec(o->Rect().AnchoredPosition(), {0, 0});
    ElementRectExt::SetSize(o->Rect(), Area(7, 8, 10, 20), false);
    ExpectVec(o->Rect().AnchoredPosition(), {7, 8});
    ExpectVec(o->Rect().Size(), {10, 20});

    // Stretched anchors: the size includes the parent's span and SetSize still lands on it.
    SceneObject* bar = Make("Bar", canvas, {0, 0}, {0, 50});
    // The anchors span the full width at the top edge, so width is 1080 plus a size delta of 0.
    // Reaching 1000 takes a delta of -80; writing 1000 straight into the delta would give 2080.
    bar->Rect().SetAnchors({0, 1}, {1, 1});
    EXPECT_FLOAT_EQ(ElementRectExt::Width(bar->Rect()), 1080);
    ElementRectExt::SetWidth(bar->Rect(), 1000);
    EXPECT_FLOAT_EQ(ElementRectExt::Width(bar->Rect()), 1000);
}

TEST_F(LayoutTest, MaxSizeAndRoundedSize) {
    struct Case {
        Vec2 size;
        float max;
        Vec2 result;
    };
    // The longer side decides the factor: 200 x 100 with limit 50 is scaled by 0.25 to 50 x 25,
    // and 100 x 300 with limit 150 by 0.5. Sizes below or exactly at the limit stay unchanged.
    const Case cases[] = {{{200, 100}, 50, {50, 25}}, {{40, 30}, 50, {40, 30}}, {{100, 300}, 150, {50, 150}}, {{50, 50}, 50, {50, 50}}};
    for (const Case& c : cases) {
        SceneObject* o = Make("Box", canvas, {0, 0}, c.size);
        ElementRectExt::SetMaxSize(o->Rect(), c.max);
        ExpectVec(o->Rect().Size(), c.result);
    }
    SceneObject* o = Make("Box", canvas, {0, 0}, {10.125f, 3.14159f});
    // 10.125 lies exactly between two hundredths and goes to the even one, 10.12. Rounding affects
    // only the value returned, as the unrounded read that follows shows.
    ExpectVec(ElementRectExt::Size(o->Rect(), true), {10.12f, 3.14f});
    ExpectVec(ElementRectExt::Size(o->Rect(), false), {10.125f, 3.14159f});
}

TEST_F(LayoutTest, RotationRoundsToWholeDegreesTiesToEven) {
    struct Case {
        float set, read;
    };
    // Reading brings the angle into 0 to 359: -90 reads as 270 and 450 as 90. The 359.6 case
    // rounds up to 360, which must come out as 0.
    const Case cases[] = {{89.5f, 90}, {90.5f, 90}, {91.5f, 92}, {-90, 270}, {450, 90}, {359.6f, 0}, {0, 0}};
    SceneObject* o = Make("Box", canvas, {0, 0}, {10, 10});
    for (const Case& c : cases) {
        ElementRectExt::SetRotation(o->Rect(), c.set);
        EXPECT_FLOAT_EQ(ElementRectExt::Rotation(o->Rect()), c.read) << c.set;
    }
    ElementRectExt::SetRotation(o->Rect(), 1, 2, 30);
    EXPECT_EQ(o->Rect().LocalEulerAngles(), (Platform::Vec3{1, 2, 30}));
    // Only the first entry is used as the angle; 99 has no effect.
    const std::vector<float> values{45, 99};
    ElementRectExt::SetRotation(o->Rect(), values);
    EXPECT_FLOAT_EQ(ElementRectExt::Rotation(o->Rect()), 45);
    CoreTests::LogCapture log;
    // An empty list logs one error and leaves the angle at 45. The capture starts just before the
    // call, so the count covers this call alone.
    ElementRectExt::SetRotation(o->Rect(), std::vector<float>{});
    EXPECT_FLOAT_EQ(ElementRectExt::Rotation(o->Rect()), 45);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(LayoutTest, PositionScaleSetters) {
    SceneObject* o = Make("Box", canvas, {1, 2}, {10, 10});
    ElementRect& rt = o->Rect();
    ElementRectExt::SetX(rt, 5);
    ElementRectExt::SetY(rt, 6);
    EXPECT_FLOAT_EQ(ElementRectExt::X(rt), 5);
    EXPECT_FLOAT_EQ(ElementRectExt::Y(rt), 6);
    // From (5, 6) the three additions give (5 + 1 + 10, 6 + 1 - 20) = (16, -13). The clamp then
    // pulls x down to 10 and y up to 0, each axis on its own.
    ElementRectExt::AddPos(rt, {1, 1});
    ElementRectExt::AddPosX(rt, 10);
    ElementRectExt::AddPosY(rt, -20);
    ExpectVec(ElementRectExt::Pos(rt), {16, -13});
    ElementRectExt::Clamp(rt, {0, 0}, {10, 10});
    ExpectVec(ElementRectExt::Pos(rt), {10, 0});
    const float two[] = {3, 4};
    ElementRectExt::SetPos(rt, two);
    ExpectVec(ElementRectExt::Pos(rt), {3, 4});
    ElementRectExt::SetScale(rt, two);
    ExpectVec(ElementRectExt::Scale(rt), {3, 4});
    ElementRectExt::SetDefaultScale(rt);
    ExpectVec(ElementRectExt::Scale(rt), {1, 1});
    CoreTests::LogCapture log;
    const float one[] = {9};
    ElementRectExt::SetPos(rt, one);   // too short: logged, the missing y reads as 0
    ExpectVec(ElementRectExt::Pos(rt), {9, 0});
    EXPECT_EQ(log.Errors().size(), 1u);
}

// x and y are the centre of an area, not a corner. Two areas overlap when, on both axes, the
// distance of the centres is at most half the sum of the sizes: 10 apart with widths 10 and 10
// still counts, 10.5 does not.
TEST(AreaExt, CentredRectanglesOverlapWhenTheyTouch) {
    struct Case {
        Area a, b;
        bool overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, true},      // touching edges
        {{0, 0, 10, 10}, {10.5f, 0, 10, 10}, false},
        {{0, 0, 10, 10}, {0, -10, 10, 10}, true},     // touching below
        {{0, 0, 10, 10}, {0, 10.5f, 10, 10}, false},
        {{0, 0, 10, 10}, {3, 3, 2, 2}, true},         // inside
        {{0, 0, 4, 40}, {10, 0, 4, 4}, false},
        {{-5, -5, 2, 2}, {5, 5, 2, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreaExt::Intersects(c.a, c.b), c.overlap) << c.b.x << "," << c.b.y;
        // The answer must not depend on which area is passed first.
        EXPECT_EQ(AreaExt::Intersects(c.b, c.a), c.overlap) << "swapped " << c.b.x << "," << c.b.y;
    }
}

// Item sits at (10, 20) in Panel, which sits at (100, 50) in the canvas, so its place against the
// root is (110, 70). OffsetToRoot is the ancestors' share alone, without the item's own position.
TEST_F(LayoutTest, RectanglesAgainstRootAndOthers) {
    SceneObject* panel = Make("Panel", canvas, {100, 50}, {400, 400});
    SceneObject* item = Make("Item", panel, {10, 20}, {30, 40});
    SceneObject* other = Make("Other", canvas, {120, 70}, {30, 40});
    ExpectArea(ElementRectExt::Rect(item->Rect()), {10, 20, 30, 40}, "Rect");
    ExpectArea(ElementRectExt::RectAgainstRoot(item->Rect()), {110, 70, 30, 40}, "RectAgainstRoot");
    ExpectVec(ElementRectExt::OffsetToRoot(item->Rect()), {100, 50}, "OffsetToRoot");
    ExpectArea(ElementRectExt::RectAgainstOther(item->Rect(), panel->Rect()), {10, 20, 30, 40}, "against parent");
    ExpectArea(ElementRectExt::RectAgainstOther(item->Rect(), canvas->Rect()), {110, 70, 30, 40}, "against canvas");
    // Adds the second element's position to the first one's; when both are the same element
    // nothing is added, or the item would land at (20, 40).
    ExpectArea(ElementRectExt::RectWithOffset(item->Rect(), panel->Rect()), {110, 70, 30, 40}, "with offset");
    ExpectArea(ElementRectExt::RectWithOffset(item->Rect(), item->Rect()), {10, 20, 30, 40}, "offset itself");
    ExpectArea(ElementRectExt::RectAgainstRoot(canvas->Rect()), ElementRectExt::Rect(canvas->Rect()), "root itself");

    EXPECT_FALSE(ElementRectExt::Intersects(item->Rect(), other->Rect()));   // (10, 20) vs (120, 70)
    // Without an offset each element's position in its own parent is compared, though the parents
    // differ. The offset moves the first one to (110, 70), only 10 away from Other in x, with
    // widths of 30.
    EXPECT_TRUE(ElementRectExt::Intersects(item->Rect(), other->Rect(), {100, 50}));
    EXPECT_TRUE(ElementRectExt::Intersects(item->Rect(), item->Rect()));

    // World position: the canvas centre is the screen centre, 1 unit = 1 px here.
    ExpectArea(ElementRectExt::RectWorldPos(item->Rect()), {540 + 110, 960 + 70, 30, 40}, "world");
    // Each axis yields a direction of -1 or 1, and swapping the two elements turns both signs.
    const Vec2 p = ElementRectExt::PivotAgainstOther(item->Rect(), other->Rect());
    ExpectVec(p, {-1, -1});
    ExpectVec(ElementRectExt::PivotAgainstOther(other->Rect(), item->Rect()), {1, 1});
}

TEST_F(LayoutTest, ASystemCanvasUnderTheEngineObjectIsTheRoot) {
    // The engine object is a plain object at some place; its child canvas is the root element.
    SceneObject* engine = Make("Engine", nullptr, {300, -200}, {100, 100});
    SceneObject* sysCanvas = SceneObject::Create("SysCanvas", engine);
    sysCanvas->AddComponent<Platform::Canvas>();
    sysCanvas->AddComponent<Platform::CanvasScaler>();
    // The member, the static screen size and the layout have to change together, and before the
    // scale is read. Here they give the new canvas a factor of 2160 / 1080 = 2.
    screen = {2160, 3840};
    Platform::ElementRect::SetScreenSize(screen);
    Layout();
    SceneObject* panel = Make("Panel", sysCanvas, {100, 50}, {400, 400});
    SceneObject* item = Make("Item", panel, {10, 20}, {30, 40});

    ASSERT_EQ(ElementRectExt::RootElement(item->Rect()), &sysCanvas->Rect());
    // The sum stops at the canvas. Including Engine's (300, -200) would give (410, -130) instead
    // of (110, 70).
    ExpectArea(ElementRectExt::RectAgainstRoot(item->Rect()), {110, 70, 30, 40}, "engine and canvas not summed");
    ExpectVec(ElementRectExt::RootScale(item->Rect()), {2, 2});
    // Half the canvas in layout units, 1080 / 2 and 1920 / 2, not half of the 2160 x 3840 screen
    // pixels.
    ExpectVec(ElementRectExt::CenterRootPoint(item->Rect()), {540, 960});
    ExpectVec(ElementRectExt::GetScaledPos(item->Rect(), {30, 60}), {15, 30});
}

TEST_F(LayoutTest, ScreenPixelsToLayoutUnits) {
    // Root scale (2, 3): 30, 60 px are 15, 20 units.
    canvas->Rect().SetLocalScale(Vec2{2, 3});
    SceneObject* item = Make("Item", canvas, {0, 0}, {10, 10});
    ExpectVec(ElementRectExt::GetScaledPos(item->Rect(), {30, 60}), {15, 20});
    ElementRectExt::SetScaledPos(item->Rect(), {30, 60});
    ExpectVec(ElementRectExt::Pos(item->Rect()), {15, 20});

    // No canvas above: divided by 1.5.
    SceneObject* loose = Make("Loose", nullptr, {0, 0}, {10, 10});
    SceneObject* child = Make("Child", loose, {0, 0}, {10, 10});
    EXPECT_EQ(ElementRectExt::RootElement(child->Rect()), nullptr);
    ExpectVec(ElementRectExt::GetScaledPos(child->Rect(), {30, 60}), {20, 40});

    // A disabled canvas does not make a root.
    canvas->GetComponent<Platform::Canvas>()->SetEnabled(false);
    // Item still hangs under the same scaled canvas, yet the result is now 30 / 1.5 and 60 / 1.5
    // rather than 15 and 20.
    ExpectVec(ElementRectExt::GetScaledPos(item->Rect(), {30, 60}), {20, 40});
}

TEST_F(LayoutTest, RootCentreAnchoringAndBounds) {
    // Screen 2160 x 3840 against 1080 x 1920: factor 2, the canvas is 1080 x 1920 units.
    screen = {2160, 3840};
    Platform::ElementRect::SetScreenSize(screen);
    Layout();
    SceneObject* item = Make("Item", canvas, {0, 0}, {100, 200});
    ExpectVec(ElementRectExt::CenterRootPoint(item->Rect()), {540, 960});
    // Per axis this is the offset plus direction * (half the root - half the element): 540 - 50 =
    // 490 to the right and 960 - 100 = 860 down, so the item touches the root's edge before the
    // offset of 5 is added.
    ExpectVec(ElementRectExt::AnchoredPosFromRoot(item->Rect(), {1, -1}, {5, 5}), {5 + 490, 5 - 860});
    // Multiplies the element's size by the factors: 100 * 0.5 = 50 and 200 * -1 = -200.
    ExpectVec(ElementRectExt::AnchorFromSize(item->Rect(), {0.5f, -1}), {50, -200});

    // Screen point as a fraction of the screen, times the canvas size, minus half of it.
    ExpectVec(ElementRectExt::ScreenToAnchoredPos(canvas->Rect(), {540, 960}), {-270, -480});
    ElementRectExt::SetFromScreenPos(item->Rect(), canvas->Rect(), {2160, 3840});
    ExpectVec(ElementRectExt::Pos(item->Rect()), {540, 960});

    // Height: out when 960 + h/2 < h + |offset.y + y| (h = 200: |...| > 860).
    struct HCase {
        float y, offset;
        bool out;
    };
    // Offset and y are added before the sign is dropped: 800 + 70 = 870 is out, while 800 - 1650 =
    // -850 is still inside.
    const HCase hcases[] = {{850, 0, false}, {870, 0, true}, {-870, 0, true}, {800, 70, true}, {800, -1650, false}};
    for (const HCase& c : hcases) {
        ElementRectExt::SetPos(item->Rect(), Vec2{0, c.y});
        EXPECT_EQ(ElementRectExt::IsOutOfHeight(item->Rect(), {0, c.offset}), c.out) << c.y << " + " << c.offset;
    }

    // Width: out when 540 + w/2 < w + |x + ancestors' x| (w = 100: |...| > 490).
    SceneObject* panel = Make("Panel", canvas, {500, 0}, {10, 10});
    SceneObject* inner = Make("Inner", panel, {0, 0}, {100, 100});
    struct WCase {
        float x;
        bool out;
    };
    // Panel adds 500 to each x: -40 gives 460 and stays in, -5 gives 495 and is out, -980 gives
    // -480 and stays in, -1000 gives -500 and is out on the left.
    const WCase wcases[] = {{-40, false}, {-5, true}, {-980, false}, {-1000, true}};
    for (const WCase& c : wcases) {
        ElementRectExt::SetX(inner->Rect(), c.x);
        EXPECT_EQ(ElementRectExt::IsOutOfWidth(inner->Rect()), c.out) << c.x;
    }
}

TEST(ValueConversions, FloatArraysPairsAndColours) {
    const float two[] = {1, 2};
    const float four[] = {0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(FloatExt::ToVector2(two), (Vec2{1, 2}));
    EXPECT_EQ(FloatExt::ToColor(four), (Platform::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(RgbaExt::ToFloats({0.1f, 0.2f, 0.3f, 0.4f}), (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(PairExt::ToFloats({5, 6}), (std::array<float, 2>{5, 6}));
    // Each axis is limited on its own: -5 rises to 0 and 50 falls to 10.
    EXPECT_EQ(PairExt::ClampVec2({-5, 50}, {0, 0}, {10, 10}), (Vec2{0, 10}));
    CoreTests::LogCapture log;
    // Two values where four are needed: blue and alpha read as 0, and the short list is logged
    // once, not once per absent channel.
    EXPECT_EQ(FloatExt::ToColor(two), (Platform::Color{1, 2, 0, 0}));
    EXPECT_EQ(log.Errors().size(), 1u);
}
