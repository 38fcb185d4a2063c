#pragma once
// Feeds SDL events into Input, in drawable pixels with y flipped to grow upwards:
//  - mouse button (left) and motion; SDL's mouse events synthesised from touches are ignored
//    (the touches themselves arrive as fingers);
//  - fingers of direct touch screens as touches; trackpad fingers are not screen positions and
//    are left out, their pinch gestures (SDL multigesture) zoom through the ZoomEmulator instead;
//  - mouse wheel and Ctrl + left drag as the two-finger zoom (ZoomEmulator);
//  - keys, repeats ignored; the Android back key becomes Escape;
//  - quit, and going to / returning from the background (also window minimise / restore) as
//    results for the frame loop.
#include "platform/os/Types.h"
#include "platform/ui/ZoomEmulator.h"

union SDL_Event;

namespace Platform {

class SdlEventTranslator {
public:
    enum class Result { None, Quit, Pause, Resume };

    // Drawable size in pixels and window size in points (they differ on high-DPI screens).
    void SetScreen(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
    Result Handle(const SDL_Event& event);
    // After the frame's events: lets the zoom emulation move or lift its touches.
    void EndFrame() { m_zoom.EndFrame(); }
    void Reset();

    // Window point (y down) -> screen pixel (y up).
    Vec2 ToScreen(float windowX, float windowY) const;
    ZoomEmulator& Zoom() { return m_zoom; }

private:
    float m_drawW = 1, m_drawH = 1;
    float m_winW = 1, m_winH = 1;
    bool m_ctrlDrag = false;
    ZoomEmulator m_zoom;
};

}  // namespace Platform
