// The gesture handler on the platform's real pointer dispatch: taps, swipes, presses, no tap at the
// end of a drag, press time counted in frames, tap-only elements inside a scrolling strip, and
// handlers that go before their source.
#include "UiFrameworkTestSupport.h"

#include "platform/ui/PointerEventSource.h"
#include "ui/CGestureHandler.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace UiFrameworkTest {
namespace {

using Platform::PointerEventData;
using Platform::PointerEventKind;
using Platform::PointerEventSource;
using Platform::SceneObject;
using Platform::Vec2;
using Tamsel::UI::CGestureHandler;
using Tamsel::UI::SwipeEventData;
using ::testing::ElementsAre;

std::string V(Vec2 v) { return "(" + std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y)) + ")"; }

class GestureHandlerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        m_canvas = MakeCanvas(1080, 1920, 1.0f);
        m_pad = MakeElement("Pad", m_canvas, {0, 0}, {400, 400});
    }
    // A handler with every kind switched on that records what its listeners get.
    std::unique_ptr<CGestureHandler> MakeRecordingHandler(SceneObject& on) {
        auto h = std::make_unique<CGestureHandler>(on);
        h->SetTappable();
        h->SetDraggable();
        h->SetPressable();
        Record(*h);
        return h;
    }
    void Record(CGestureHandler& h) {
        h.OnTapListeners().Add([this](Vec2 p) { m_log.push_back("tap" + V(p)); });
        h.OnStartSwipeListeners().Add([this](const SwipeEventData& e) { m_log.push_back("start" + V(e.Delta())); });
        h.OnSwipingListeners().Add([this](const SwipeEventData& e) { m_log.push_back("swipe" + V(e.Delta())); });
        h.OnEndSwipeListeners().Add([this](const SwipeEventData& e) { m_log.push_back("end" + V(e.Pos())); });
        h.OnStartPressListeners().Add([this] { m_log.push_back("press"); });
        h.OnEndPressListeners().Add([this](float t) { m_log.push_back("release"); m_pressTimes.push_back(t); });
    }

    SceneObject* m_canvas = nullptr;
    SceneObject* m_pad = nullptr;
    std::vector<std::string> m_log;
    std::vector<float> m_pressTimes;
};

TEST_F(GestureHandlerTest, CreatesOneSourceAndRegistersNothingUntilAsked) {
    CGestureHandler a(*m_pad);
    CGestureHandler b(*m_pad);
    EXPECT_EQ(m_pad->GetComponents<PointerEventSource>().size(), 1u);
    PointerEventSource* source = a.Source();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(b.Source(), source);
    for (int k = 0; k < static_cast<int>(PointerEventKind::Count); ++k)
        EXPECT_EQ(source->ListenerCount(static_cast<PointerEventKind>(k)), 0);

    // Switching a kind on twice registers its reaction once.
    a.SetTappable();
    a.SetTappable();
    a.SetDraggable();
    a.SetDraggable();
    EXPECT_EQ(source->ListenerCount(PointerEventKind::PointerClick), 1);
    EXPECT_EQ(source->ListenerCount(PointerEventKind::BeginDrag), 1);
    EXPECT_EQ(source->ListenerCount(PointerEventKind::Drag), 1);
    EXPECT_EQ(source->ListenerCount(PointerEventKind::EndDrag), 1);
    EXPECT_EQ(source->ListenerCount(PointerEventKind::PointerDown), 0);
    int taps = 0;
    a.OnTapListeners().Add([&](Vec2) { ++taps; });
    Press({540, 960});
    Release({540, 960});
    EXPECT_EQ(taps, 1);
}

TEST_F(GestureHandlerTest, TapReleasesThePressThenTapsAtThePointer) {
    auto h = MakeRecordingHandler(*m_pad);
    Press({530, 950});
    EXPECT_TRUE(h->IsOnDown());
    Release({534, 955});   // within the drag threshold: a click
    EXPECT_THAT(m_log, ElementsAre("press", "release", "tap(534,955)"));
    EXPECT_FALSE(h->IsOnDown());
    EXPECT_FALSE(h->IsSwiping());
}

TEST_F(GestureHandlerTest, ClickAtTheEndOfADragIsDropped) {
    auto h = MakeRecordingHandler(*m_pad);
    Press({540, 960});
    MoveTo({600, 960});   // beyond the threshold: begin drag and a drag with the same delta
    EXPECT_TRUE(h->IsSwiping());
    MoveTo({650, 940});
    Release({650, 940});  // over the pad again, but a press that became a drag is never a click
    EXPECT_THAT(m_log, ElementsAre("press", "start(60,0)", "swipe(60,0)", "swipe(50,-20)", "release", "end(650,940)"));
    EXPECT_FALSE(h->IsSwiping());

    // The next plain tap goes through again.
    m_log.clear();
    Press({540, 960});
    Release({540, 960});
    EXPECT_THAT(m_log, ElementsAre("press", "release", "tap(540,960)"));
}

TEST_F(GestureHandlerTest, PressTimeCountsTheOwnersFrameTimes) {
    auto h = MakeRecordingHandler(*m_pad);
    int pressing = 0;
    float pressedFor = 0.0f;
    h->OnPressingListeners().Add([&](float dt) {
        ++pressing;
        pressedFor += dt;
    });
    h->UpdateHandler(1.0f / 60.0f);   // not pressed: nothing counts
    Press({540, 960});
    for (int i = 0; i < 30; ++i) h->UpdateHandler(1.0f / 60.0f);
    Release({540, 960});
    h->UpdateHandler(1.0f / 60.0f);   // released: nothing counts
    ASSERT_EQ(m_pressTimes.size(), 1u);
    EXPECT_NEAR(m_pressTimes[0], 0.5f, 1e-5f);
    EXPECT_EQ(pressing, 30);
    EXPECT_NEAR(pressedFor, 0.5f, 1e-5f);

    // The next press starts from zero.
    Press({540, 960});
    h->UpdateHandler(0.25f);
    Release({540, 960});
    ASSERT_EQ(m_pressTimes.size(), 2u);
    EXPECT_FLOAT_EQ(m_pressTimes[1], 0.25f);
}

TEST_F(GestureHandlerTest, PressTimeDoesNotCarryOverWhenNobodyListenedToTheRelease) {
    CGestureHandler h(*m_pad);
    h.SetPressable();
    Press({540, 960});
    h.UpdateHandler(2.0f);
    Release({540, 960});
    EXPECT_EQ(h.PressTime(), 0.0f);
    float reported = -1.0f;
    h.OnEndPressListeners().Add([&](float t) { reported = t; });
    Press({540, 960});
    h.UpdateHandler(0.5f);
    Release({540, 960});
    EXPECT_FLOAT_EQ(reported, 0.5f);
}

TEST_F(GestureHandlerTest, ReleaseWithoutAPressOnlyClearsTheFlag) {
    CGestureHandler h(*m_pad);
    float reported = -1.0f;
    h.OnEndPressListeners().Add([&](float t) { reported = t; });
    h.OnPointerUp(PointerEventData{});
    EXPECT_FALSE(h.IsOnDown());
    EXPECT_EQ(reported, 0.0f);
}

TEST_F(GestureHandlerTest, AFailingEndOfSwipeListenerDoesNotBlockLaterTaps) {
    auto h = MakeRecordingHandler(*m_pad);
    h->OnEndSwipeListeners().Add([](const SwipeEventData&) { throw std::runtime_error("listener failed"); });
    Press({540, 960});
    MoveTo({640, 960});
    Release({640, 960});   // the platform logs the exception
    EXPECT_FALSE(h->IsSwiping());
    m_log.clear();
    Press({540, 960});
    Release({540, 960});
    EXPECT_THAT(m_log, ElementsAre("press", "release", "tap(540,960)"));
}

TEST_F(GestureHandlerTest, OnlyTheSwitchedOnKindsReachTheListeners) {
    CGestureHandler h(*m_pad);
    h.SetTappable();
    Record(h);
    Press({540, 960});
    MoveTo({600, 960});
    Release({600, 960});   // past the drag threshold: no tap, though nobody follows the drag
    Press({540, 960});
    Release({540, 960});
    EXPECT_THAT(m_log, ElementsAre("tap(540,960)"));
}

// A horizontal strip of thumbnails that only listen for taps: a drag that starts on a thumbnail
// scrolls the strip, a tap opens the thumbnail.
TEST_F(GestureHandlerTest, StripOfTappableThumbnailsScrollsWhenDraggedAndOpensOnTap) {
    SceneObject* strip = MakeElement("Strip", m_canvas, {0, 0}, {1000, 200}, false);
    CGestureHandler scroller(*strip);
    scroller.SetDraggable();
    float scrolled = 0.0f;
    scroller.OnSwipingListeners().Add([&](const SwipeEventData& e) { scrolled += e.Delta().x; });
    std::vector<std::unique_ptr<CGestureHandler>> thumbs;
    std::vector<std::string> opened;
    for (int i = 0; i < 4; ++i) {
        SceneObject* t = MakeElement("Thumb" + std::to_string(i), strip, {-300.0f + 200.0f * static_cast<float>(i), 0}, {180, 180});
        thumbs.push_back(std::make_unique<CGestureHandler>(*t));
        thumbs.back()->SetTappable();
        thumbs.back()->OnTapListeners().Add([&opened, t](Vec2) { opened.push_back(t->Name()); });
    }
    // Thumb1 sits at x = 540 - 100 on screen.
    Press({440, 960});
    MoveTo({400, 960});
    MoveTo({300, 965});
    Release({300, 965});
    EXPECT_FLOAT_EQ(scrolled, -140.0f);
    EXPECT_TRUE(opened.empty());
    Press({440, 960});
    Release({442, 961});
    EXPECT_THAT(opened, ElementsAre("Thumb1"));
}

TEST_F(GestureHandlerTest, DestroyedHandlerLeavesItsSourceAndASourceThatGoesFirstIsHarmless) {
    auto h = MakeRecordingHandler(*m_pad);
    PointerEventSource* source = h->Source();
    h.reset();
    EXPECT_EQ(source->ListenerCount(PointerEventKind::PointerClick), 0);
    EXPECT_EQ(source->ListenerCount(PointerEventKind::PointerDown), 0);
    Press({540, 960});
    Release({540, 960});
    EXPECT_TRUE(m_log.empty());

    auto other = MakeRecordingHandler(*m_pad);
    m_pad->Destroy();
    Frame(0.016f);
    EXPECT_EQ(other->Source(), nullptr);
    other->SetPressable();   // nothing to attach to any more
    other->UpdateHandler(0.016f);
    other.reset();           // unsubscribing from a source that is gone
}

}  // namespace
}  // namespace UiFrameworkTest
