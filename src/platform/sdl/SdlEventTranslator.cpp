/*
 * Turns each SDL event into a call on Input, a step of the zoom emulation or a result for the
 * caller. Positions become drawable pixels using the sizes last given to SetScreen, so that has to
 * be called again whenever the window or its pixel density changes. A left drag begun with Ctrl
 * belongs to the zoom emulation until the button is released, and m_ctrlDrag carries that from one
 * event to the next.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include "platform/ui/Input.h"

#include <SDL.h>

namespace Platform {
namespace {

Key MapKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_s: return Key::S;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_z: return Key::Z;
    default: return Key::Unknown;
    }
}

bool IsDirectTouch(SDL_TouchID id) {
    // Unknown devices (e.g. injected events) are treated as screens. SDL can only look devices up
    // while its video subsystem runs.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const SDL_TouchDeviceType t = SDL_GetTouchDeviceType(id);
    return t == SDL_TOUCH_DEVICE_DIRECT || t == SDL_TOUCH_DEVICE_INVALID;
}

// How strongly a trackpad pinch (normalised distance change) scales the emulated fingers.
constexpr float kPinchGain = 4.0f;

}  // namespace

void SdlEventTranslator::SetScreen(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    m_drawW = static_cast<float>(drawableWidth > 0 ? drawableWidth : 1);
    m_drawH = static_cast<float>(drawableHeight > 0 ? drawableHeight : 1);
    // A missing window size falls back to the drawable size, which makes the scale 1. The checks
    // below cover both being missing, since ToScreen divides by these values.
    m_winW = static_cast<float>(windowWidth > 0 ? windowWidth : drawableWidth);
    m_winH = static_cast<float>(windowHeight > 0 ? windowHeight : drawableHeight);
    if (m_winW <= 0) m_winW = 1;
    if (m_winH <= 0) m_winH = 1;
}

Vec2 SdlEventTranslator::ToScreen(float windowX, float windowY) const {
    const float sx = m_drawW / m_winW, sy = m_drawH / m_winH;
    // With a 1600 x 1200 drawable on an 800 x 600 window, point (100, 50) scales to (200, 100) and
    // then flips to (200, 1100).
    return {windowX * sx, m_drawH - windowY * sy};
}

void SdlEventTranslator::Reset() {
    // Both are reset together: with the flag left set, the next mouse motion would continue a drag
    // that the zoom emulation no longer knows.
    m_ctrlDrag = false;
    m_zoom.Reset();
}

SdlEventTranslator::Result SdlEventTranslator::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: return Result::Quit;
    case SDL_APP_WILLENTERBACKGROUND: return Result::Pause;
    case SDL_APP_DIDENTERFOREGROUND: return Result::Resume;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) return Result::Pause;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) return Result::Resume;
        return Result::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Result::None;
        const Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The position goes in first, so Input has it before the button changes, and also for Ctrl
        // drags, whose button never reaches FeedMouseButton.
        Input::FeedMouseMotion(p);
        // Ctrl matters only at the press. Letting go of it during the drag changes nothing,
        // because the release is matched by m_ctrlDrag and not by the modifier.
        if (down && (SDL_GetModState() & KMOD_CTRL)) {
            m_ctrlDrag = true;
            m_zoom.CtrlDragBegin(p);
        } else if (!down && m_ctrlDrag) {
            m_ctrlDrag = false;
            m_zoom.CtrlDragEnd(p);
        } else {
            Input::FeedMouseButton(down, p);
        }
        return Result::None;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return Result::None;
        const Vec2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        Input::FeedMouseMotion(p);
        if (m_ctrlDrag) m_zoom.CtrlDragMove(p);
        return Result::None;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return Result::None;
        float notches = e.wheel.preciseY;
        // A flipped wheel reports the opposite sign; undoing that turns -1.5 into 1.5, so the zoom
        // direction does not depend on the system's scroll setting.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        m_zoom.Wheel(Input::MousePosition(), notches);
        return Result::None;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!IsDirectTouch(e.tfinger.touchId)) return Result::None;
        // Finger coordinates are fractions of the window.
        const Vec2 p{e.tfinger.x * m_drawW, m_drawH - e.tfinger.y * m_drawH};
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        Input::FeedTouch(static_cast<std::int64_t>(e.tfinger.fingerId), phase, p);
        return Result::None;
    }
    case SDL_MULTIGESTURE: {
        if (IsDirectTouch(e.mgesture.touchId)) return Result::None;   // the real fingers zoom already
        // dDist is a change around zero, so 1 is added to get a factor: 0.05 gives 1.2 and -0.05
        // gives 0.8.
        m_zoom.Pinch(Input::MousePosition(), 1.0f + e.mgesture.dDist * kPinchGain);
        return Result::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const Key k = MapKey(e.key.keysym.sym);
        if (k != Key::Unknown) Input::FeedKey(k, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        return Result::None;
    }
    default: return Result::None;
    }
}

}  // namespace Platform
