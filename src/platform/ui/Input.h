#pragma once
// Per-frame input state: the raw touch list, keys and the mouse, fed by the frame loop from SDL
// events (already converted to drawable pixels, origin bottom-left, y up) and read by game code
// and by the EventSystem. Key "went down this frame" is a queryable state that several readers
// in one frame all see, until one of them takes it (TakeKeyDown: an overlay that answers the back
// key so the screen under it does not answer it too); key repeats are ignored; the Android back
// key arrives as Escape.
// A touch stays in the list during the frame it lifts, in phase Ended (or Cancelled); "no touch
// down" is an empty list.
#include "platform/os/Types.h"

#include <cstdint>
#include <vector>

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;        // screen pixels
    Vec2 deltaPosition;   // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Unknown, Escape, S, Space, Return, Left, Right, Up, Down, Z, Count };

class Input {
public:
    // --- read side (game code) -----------------------------------------------------------
    static int TouchCount();
    static Touch GetTouch(int index);          // in order of arrival
    static const std::vector<Touch>& Touches();
    static bool GetKeyDown(Key key);           // went down this frame
    // True when the key went down this frame and nobody took it yet; later readers in this frame
    // then see it as not pressed this frame (held and up states are left alone).
    static bool TakeKeyDown(Key key);
    static bool GetKey(Key key);               // held
    static bool GetKeyUp(Key key);
    static Vec2 MousePosition();
    static bool MouseButton();                 // primary button held

    // --- feed side (frame loop, tests, automation) -----------------------------------------
    // Starts a new frame: drops touches that ended last frame, turns Began/Moved into
    // Stationary, clears per-frame key states. Called once per frame before events are fed.
    static void BeginFrame();
    static void FeedMouseButton(bool down, Vec2 position);
    static void FeedMouseMotion(Vec2 position);
    static void FeedTouch(std::int64_t fingerId, TouchPhase phase, Vec2 position);
    static void FeedKey(Key key, bool down, bool repeat = false);
    static void Reset();

    // Pointers the EventSystem sees this frame: mouse is pointer 0 (while no touches are
    // active), each finger a pointer of its own (id = fingerId + 1).
    struct PointerState {
        std::int64_t id = 0;
        Vec2 position;
        bool down = false;        // held at the end of this frame
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool cancelled = false;   // released by the system (touch cancelled), not by the user
    };
    static std::vector<PointerState> Pointers();
};

}  // namespace Platform
