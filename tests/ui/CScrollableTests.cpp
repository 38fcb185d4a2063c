// The one-axis scroller: following the finger in layout units, velocity measured while dragging,
// coasting with exponential deceleration, and the limits that always hold.
#include "UiFrameworkTestSupport.h"

#include "platform/scene/RuntimeError.h"
#include "ui/CScrollable.h"

#include <cmath>

namespace UiFrameworkTest {
namespace {

using Platform::SceneObject;
using Platform::Vec2;
using Tamsel::UI::CScrollable;
using Tamsel::UI::SwipeAxis;

constexpr float kDt = 1.0f / 60.0f;

class ScrollableTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        m_canvas = MakeCanvas(1080, 1920, 2.0f);
        m_content = MakeElement("Content", m_canvas, {0, 0}, {2000, 300}, false);
    }
    // Drags at a steady `speed` (layout units per second) for `frames` frames, then lets go.
    static void Fling(CScrollable& s, float speed, int frames) {
        s.OnBeginScroll();
        for (int i = 0; i < frames; ++i) {
            s.OnScroll({speed * kDt * 2.0f, 0});   // screen pixels; the canvas has 2 px per unit
            s.UpdateScroll(kDt);
        }
        s.OnEndScroll();
    }

    SceneObject* m_canvas = nullptr;
    SceneObject* m_content = nullptr;
};

TEST_F(ScrollableTest, FollowsTheFingerOnItsAxisInLayoutUnits) {
    CScrollable h(m_content->Rect(), SwipeAxis::Horizontal, {-300, 300});
    m_content->Rect().SetAnchoredPosition({10, 20});
    h.OnScroll({100, 80});   // 2 px per unit: 50 units on x, y untouched
    EXPECT_EQ(m_content->Rect().AnchoredPosition(), (Vec2{60, 20}));
    h.OnScroll({2000, 0});   // clamped at the maximum
    EXPECT_EQ(m_content->Rect().AnchoredPosition(), (Vec2{300, 20}));
    h.OnScroll({-5000, 0});  // and at the minimum
    EXPECT_EQ(m_content->Rect().AnchoredPosition(), (Vec2{-300, 20}));

    CScrollable v(m_content->Rect(), 1, {0, 100});
    v.OnScroll({500, 60});   // y from 20 by 30 units
    EXPECT_EQ(m_content->Rect().AnchoredPosition(), (Vec2{-300, 50}));
    v.OnScroll({0, 500});
    EXPECT_EQ(m_content->Rect().AnchoredPosition(), (Vec2{-300, 100}));
}

TEST_F(ScrollableTest, WithoutACanvasAboveScreenPixelsAreDividedByOneAndAHalf) {
    SceneObject* loose = MakeElement("Loose", nullptr, {0, 0}, {10, 10}, false);
    CScrollable s(loose->Rect(), SwipeAxis::Vertical, {-1000, 1000});
    s.OnScroll({0, 30});
    EXPECT_FLOAT_EQ(loose->Rect().AnchoredPosition().y, 20.0f);
}

TEST_F(ScrollableTest, MeasuresTheVelocityWhileDraggingWithoutMovingOnItsOwn) {
    CScrollable s(m_content->Rect(), SwipeAxis::Horizontal, {-100000, 100000});
    Fling(s, 600.0f, 240);   // four seconds at 600 units/s: the smoothed velocity has settled
    EXPECT_NEAR(s.GetVelocity().x, 600.0f, 1.0f);
    EXPECT_FLOAT_EQ(s.GetVelocity().y, 0.0f);
    // Holding still while dragging: the position stays, the velocity decays towards 0.
    s.OnBeginScroll();
    const Vec2 at = m_content->Rect().AnchoredPosition();
    for (int i = 0; i < 120; ++i) s.UpdateScroll(kDt);
    EXPECT_EQ(m_content->Rect().AnchoredPosition(), at);
    EXPECT_LT(std::fabs(s.GetVelocity().x), 20.0f);
}

TEST_F(ScrollableTest, CoastsToAStopInAboutPointEightThreeSecondsFrom2000) {
    CScrollable s(m_content->Rect(), SwipeAxis::Horizontal, {-100000, 100000});
    Fling(s, 2000.0f, 360);
    const float v0 = s.GetVelocity().x;
    ASSERT_NEAR(v0, 2000.0f, 1.0f);
    const float start = m_content->Rect().AnchoredPosition().x;
    int frames = 0;
    float previous = start;
    while (s.GetVelocity().x != 0.0f && frames < 600) {
        s.UpdateScroll(kDt);
        ++frames;
        const float x = m_content->Rect().AnchoredPosition().x;
        EXPECT_GE(x, previous);   // keeps going the same way while slowing down
        previous = x;
    }
    // 2000 x 0.0001^t < 1  <=>  t > ln 2000 / ln 10000 = 0.825 s
    const float expected = std::log(v0) / std::log(10000.0f);
    EXPECT_NEAR(frames * kDt, expected, 2.0f * kDt);
    // The distance glided: the velocity shrinks by r = 0.0001^dt before each step of v x dt,
    // so it is v0 x dt x r / (1 - r) (about 201 units; the continuous integral would be 217).
    const float r = std::pow(0.0001f, kDt);
    EXPECT_NEAR(m_content->Rect().AnchoredPosition().x - start, v0 * kDt * r / (1.0f - r), 1.0f);
    // Stopped means stopped.
    const float end = m_content->Rect().AnchoredPosition().x;
    for (int i = 0; i < 30; ++i) s.UpdateScroll(kDt);
    EXPECT_EQ(m_content->Rect().AnchoredPosition().x, end);
}

TEST_F(ScrollableTest, CoastingNeverLeavesTheLimits) {
    CScrollable s(m_content->Rect(), SwipeAxis::Horizontal, {-50, 100});
    Fling(s, 2000.0f, 3);   // hits the maximum while still dragging
    EXPECT_LE(m_content->Rect().AnchoredPosition().x, 100.0f);
    EXPECT_GT(s.GetVelocity().x, 50.0f);
    for (int i = 0; i < 120; ++i) {
        s.UpdateScroll(kDt);
        const float x = m_content->Rect().AnchoredPosition().x;
        ASSERT_GE(x, -50.0f);
        ASSERT_LE(x, 100.0f);
    }
    EXPECT_FLOAT_EQ(m_content->Rect().AnchoredPosition().x, 100.0f);
}

TEST_F(ScrollableTest, APositionOutsideChangedLimitsIsClampedOnTheNextUpdate) {
    CScrollable s(m_content->Rect(), SwipeAxis::Horizontal, {-500, 500});
    m_content->Rect().SetAnchoredPosition({400, 7});
    s.OnEndScroll();
    s.SetLimit({-100, 100});
    s.UpdateScroll(kDt);   // velocity 0: still clamped
    EXPECT_EQ(m_content->Rect().AnchoredPosition(), (Vec2{100, 7}));

    // A fresh scroller over the same content does the same.
    m_content->Rect().SetAnchoredPosition({-900, 7});
    CScrollable fresh(m_content->Rect(), SwipeAxis::Horizontal, {-100, 100});
    fresh.UpdateScroll(kDt);
    EXPECT_EQ(m_content->Rect().AnchoredPosition(), (Vec2{-100, 7}));
}

TEST_F(ScrollableTest, AFrameWithoutTimeLeavesTheVelocityFinite) {
    CScrollable s(m_content->Rect(), SwipeAxis::Horizontal, {-1000, 1000});
    Fling(s, 300.0f, 30);
    s.OnBeginScroll();
    s.OnScroll({10, 0});
    s.UpdateScroll(0.0f);
    EXPECT_TRUE(std::isfinite(s.GetVelocity().x));
    s.OnEndScroll();
    s.UpdateScroll(kDt);
    EXPECT_TRUE(std::isfinite(m_content->Rect().AnchoredPosition().x));
}

TEST_F(ScrollableTest, AnAxisOtherThanZeroOrOneIsRefused) {
    EXPECT_THROW(CScrollable(m_content->Rect(), 2, {0, 1}), Platform::RuntimeError);
    EXPECT_THROW(CScrollable(m_content->Rect(), -1, {0, 1}), Platform::RuntimeError);
}

TEST_F(ScrollableTest, ATargetThatIsGoneIsLeftAlone) {
    CScrollable s(m_content->Rect(), SwipeAxis::Horizontal, {-1000, 1000});
    m_content->Destroy();
    Frame(kDt);
    EXPECT_EQ(s.Target(), nullptr);
    s.OnBeginScroll();
    s.OnScroll({10, 0});
    s.UpdateScroll(kDt);
    s.OnEndScroll();
    s.UpdateScroll(kDt);
}

}  // namespace
}  // namespace UiFrameworkTest
