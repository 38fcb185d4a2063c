// SDL events into Input: drawable pixels with y flipped, synthetic mouse events from touches
// ignored, keys, lifecycle results.
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/ui/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

// SDL reports the mouse in window points from the top left, while Input holds drawable pixels from
// the bottom left. With the screen set below, a point (x, y) becomes (2x, 400 - 2y).
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Input is static state shared by all tests, so it is cleared before and after each one.
        // BeginFrame opens the frame to which the translated events belong.
        Input::Reset();
        Input::BeginFrame();
        t.SetScreen(200, 400, 100, 200);   // a high-DPI screen: 2 pixels per point
    }
    void TearDown() override {
        Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The event is zeroed first, and the default which of 0 differs from SDL_TOUCH_MOUSEID, so it
    // counts as a real mouse.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SdlEventTranslator t;
};

TEST_F(SdlEventTranslatorTest, MouseInDrawablePixelsWithYUp) {
    t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30));
    EXPECT_TRUE(Input::MouseButton());
    // 10 * 2 = 20 and 400 - 30 * 2 = 340.
    EXPECT_EQ(Input::MousePosition(), (Vec2{20, 340}));
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 50;
    // The bottom edge of the window in points, which becomes y = 0.
    m.motion.y = 200;
    t.Handle(m);
    EXPECT_EQ(Input::MousePosition(), (Vec2{100, 0}));
}

TEST_F(SdlEventTranslatorTest, MouseEventsMadeFromTouchesAreIgnored) {
    t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Input::MouseButton());
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 99;
    f.tfinger.fingerId = 4;
    // SDL gives finger positions as fractions of the window, so the pixel density plays no part:
    // 0.25 * 200 = 50 and 400 - 0.25 * 400 = 300.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    t.Handle(f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{50, 300}));
    f.type = SDL_FINGERUP;
    t.Handle(f);
    // A lifted finger stays listed with the phase Ended, so code polling touches can still see the
    // release.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlEventTranslatorTest, KeysAndLifecycle) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    t.Handle(k);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    k.key.keysym.sym = SDLK_s;
    // Marks a key that is held down; such repeats must not count as a fresh press.
    k.key.repeat = 1;
    t.Handle(k);
    EXPECT_FALSE(Input::GetKeyDown(Key::S));

    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_EQ(t.Handle(e), SdlEventTranslator::Result::Quit);
    e.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(t.Handle(e), SdlEventTranslator::Result::Pause);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(t.Handle(e), SdlEventTranslator::Result::Resume);
    // Minimising and restoring a desktop window give the same results as the mobile background and
    // foreground events, so the caller handles one Pause and one Resume.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_EQ(t.Handle(e), SdlEventTranslator::Result::Pause);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    EXPECT_EQ(t.Handle(e), SdlEventTranslator::Result::Resume);
}

TEST_F(SdlEventTranslatorTest, WheelZoomsWithTwoSyntheticTouches) {
    t.Handle(Mouse(SDL_MOUSEBUTTONUP, 50, 100));   // puts the mouse at (100, 200) px
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    w.wheel.preciseY = 1.0f;
    t.Handle(w);
    // The touches are read only after EndFrame. Their midpoint has to be the mouse position, so
    // that a pinch zoom stays centred under the pointer.
    t.EndFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f, (Vec2{100, 200}));
}

}  // namespace
