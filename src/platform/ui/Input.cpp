/*
 * Turns fed touch, key and mouse events into one state that stays readable for a whole frame.
 * BeginFrame retires what the last frame reported, the Feed methods then record changes, and
 * readers poll the result through Touches, the key queries or Pointers. All of it sits in a single
 * static State, so every reader sees the same values. Edges such as "pressed" are kept apart from
 * "held", which lets a press and release within one frame both be noticed.
 */
#include "platform/ui/Input.h"

#include <algorithm>
#include <array>

namespace Platform {
namespace {

struct TouchRecord {
    Touch touch;
    // Movement is measured from here, so several events in one frame add up to one delta.
    Vec2 frameStart;          // position at the start of the frame
    // Kept apart from the phase, because a touch that begins and lifts in one frame ends up as
    // Ended and would otherwise lose its press.
    bool beganThisFrame = false;
};

struct KeyState {
    bool held = false;
    bool down = false;   // went down this frame
    bool up = false;     // went up this frame
};

struct State {
    std::vector<TouchRecord> touches;
    std::vector<Touch> touchView;   // what Touches() returns, rebuilt on change
    // Set by whatever changes the touches; Touches() copies the list again only when it is set.
    bool viewDirty = true;
    // Begins for a finger id whose previous touch ended this frame: they start next frame, so
    // the ended touch still gets its last frame.
    std::vector<std::pair<std::int64_t, Vec2>> pendingBegins;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys{};
    Vec2 mouse;
    bool mouseHeld = false;
    bool mousePressed = false;
    bool mouseReleased = false;
};

State& S() {
    static State s;
    return s;
}

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

// Also finds a touch that ended this frame, so callers test IsOver themselves. The pointer refers
// into the vector and does not outlast an insertion or removal there.
TouchRecord* FindLive(std::int64_t id) {
    for (auto& r : S().touches)
        if (r.touch.fingerId == id) return &r;
    return nullptr;
}

void Begin(std::int64_t id, Vec2 position) {
    TouchRecord r;
    r.touch.fingerId = id;
    r.touch.position = position;
    r.touch.phase = TouchPhase::Began;
    r.frameStart = position;
    r.beganThisFrame = true;
    S().touches.push_back(r);
    S().viewDirty = true;
}

// The array has no slot for Key::Count, so callers rule that value out first.
KeyState& K(Key key) { return S().keys[static_cast<std::size_t>(key)]; }

}  // namespace

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = Touches();
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<std::size_t>(index)];
}

// The reference is to shared storage, and its contents are replaced at the next rebuild.
const std::vector<Touch>& Input::Touches() {
    State& s = S();
    if (s.viewDirty) {
        s.touchView.clear();
        for (const auto& r : s.touches) s.touchView.push_back(r.touch);
        s.viewDirty = false;
    }
    return s.touchView;
}

bool Input::GetKeyDown(Key key) { return key != Key::Count && K(key).down; }
bool Input::TakeKeyDown(Key key) {
    if (key == Key::Count || !K(key).down) return false;
    K(key).down = false;
    return true;
}
bool Input::GetKey(Key key) { return key != Key::Count && K(key).held; }
bool Input::GetKeyUp(Key key) { return key != Key::Count && K(key).up; }
Vec2 Input::MousePosition() { return S().mouse; }
bool Input::MouseButton() { return S().mouseHeld; }

void Input::BeginFrame() {
    State& s = S();
    // Must come before the loop below, which sets the remaining touches to Stationary and would
    // bring ended ones back to life.
    std::erase_if(s.touches, [](const TouchRecord& r) { return IsOver(r.touch.phase); });
    for (auto& r : s.touches) {
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = {};
        r.frameStart = r.touch.position;
        r.beganThisFrame = false;
    }
    // Runs after the reset loop so these touches keep phase Began and their press flag for the new
    // frame. The old record of the same finger is already erased, so the id is not listed twice.
    for (const auto& [id, pos] : s.pendingBegins) Begin(id, pos);
    s.pendingBegins.clear();
    for (auto& k : s.keys) k.down = k.up = false;
    s.mousePressed = s.mouseReleased = false;
    s.viewDirty = true;
}

void Input::FeedMouseButton(bool down, Vec2 position) {
    State& s = S();
    s.mouse = position;
    // Only a change of state counts as an edge; a repeated "down" while held does not press again.
    if (down && !s.mouseHeld) s.mousePressed = true;
    if (!down && s.mouseHeld) s.mouseReleased = true;
    s.mouseHeld = down;
}

void Input::FeedMouseMotion(Vec2 position) { S().mouse = position; }

void Input::FeedTouch(std::int64_t fingerId, TouchPhase phase, Vec2 position) {
    State& s = S();
    TouchRecord* r = FindLive(fingerId);
    switch (phase) {
    case TouchPhase::Began:
        if (!r) {
            Begin(fingerId, position);
        } else if (IsOver(r->touch.phase)) {
            // Reusing the record now would overwrite the end of the previous touch before readers
            // had seen it.
            s.pendingBegins.emplace_back(fingerId, position);
        } else {
            // A second "down" for a finger we think is down: treat it as a move.
            r->touch.position = position;
            r->touch.deltaPosition = position - r->frameStart;
            if (r->touch.phase != TouchPhase::Began) r->touch.phase = TouchPhase::Moved;
        }
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!r || IsOver(r->touch.phase)) {
            // Movement of a finger whose pending begin has not started yet updates that begin.
            for (auto& [id, pos] : s.pendingBegins)
                if (id == fingerId) pos = position;
            return;
        }
        r->touch.position = position;
        // Replaced rather than summed: a finger at x=100 when the frame started that moves to 104
        // and then 110 has a delta of 10.
        r->touch.deltaPosition = position - r->frameStart;
        // Began outlasts movement in the same frame, so a reader that polls once per frame still
        // sees the touch start. A Stationary event leaves the phase as it is.
        if (r->touch.phase != TouchPhase::Began && phase == TouchPhase::Moved) r->touch.phase = TouchPhase::Moved;
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (!r || IsOver(r->touch.phase)) {
            // The finger lifted before its delayed begin started; left in place, that begin would
            // become a touch next frame after its end had already gone by.
            std::erase_if(s.pendingBegins, [&](const auto& p) { return p.first == fingerId; });
            return;
        }
        r->touch.position = position;
        r->touch.deltaPosition = position - r->frameStart;
        r->touch.phase = phase;
        break;
    }
    s.viewDirty = true;
}

void Input::FeedKey(Key key, bool down, bool repeat) {
    if (key == Key::Count || key == Key::Unknown || repeat) return;
    KeyState& k = K(key);
    if (down && !k.held) k.down = true;
    // A key tapped within one frame has both down and up set while held is false.
    if (!down && k.held) k.up = true;
    k.held = down;
}

void Input::Reset() { S() = State{}; }

std::vector<Input::PointerState> Input::Pointers() {
    const State& s = S();
    std::vector<PointerState> out;
    // Touches that ended this frame are still in the list, so they hold the mouse pointer back for
    // that frame too.
    if (!s.touches.empty()) {
        out.reserve(s.touches.size());
        for (const auto& r : s.touches) {
            PointerState p;
            // The shift keeps finger 0 apart from the mouse, which is pointer 0.
            p.id = r.touch.fingerId + 1;
            p.position = r.touch.position;
            p.down = !IsOver(r.touch.phase);
            p.pressedThisFrame = r.beganThisFrame;
            p.releasedThisFrame = IsOver(r.touch.phase);
            p.cancelled = r.touch.phase == TouchPhase::Cancelled;
            out.push_back(p);
        }
        return out;
    }
    // Reported even with no button held, so the position of an idle mouse is still known.
    PointerState m;
    m.id = 0;
    m.position = s.mouse;
    m.down = s.mouseHeld;
    m.pressedThisFrame = s.mousePressed;
    m.releasedThisFrame = s.mouseReleased;
    out.push_back(m);
    return out;
}

}  // namespace Platform
