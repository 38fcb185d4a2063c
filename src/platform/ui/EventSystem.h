#pragma once
// Turns the frame's pointers (Input::Pointers) into pointer events on elements.
//
// Per pointer and frame:
//  - press: hit test at the pointer; the press target is the nearest object at or above the hit
//    with a pointer-down handler (else with a click handler); the drag target the nearest with a
//    drag handler. Both stay fixed until release. PointerDown goes to the press target.
//  - while held and moving: once the pointer is `dragThreshold` pixels from where it went down,
//    the press can no longer become a click (whoever takes the drag, and also when nobody does).
//    If there is a drag target, BeginDrag goes to it, followed in the same frame by Drag with the
//    same delta; if the drag target is not the press target, the press target gets PointerUp at
//    once. Afterwards one Drag per frame carries the frame's summed movement. Movement before
//    the threshold is never reported.
//  - release: PointerUp to the press target, then PointerClick if the press never passed the
//    threshold and the pointer is released over the press target (the nearest click handler at
//    the release point is the press target), then EndDrag if a drag is under way.
//  - a pointer that is cancelled or vanishes gets PointerUp and EndDrag, never a click.
// A component that implements IPointerKindFilter handles only the kinds it says it wants (a
// PointerEventSource: the kinds it has listeners for, any drag kind making it a drag target).
// Whether an element can be
// reached is decided by hit-testing alone (active, raycast target, masks, groups' blocksRaycasts);
// a group's `interactable` flag gates buttons, not pointer events, so gesture handlers under a
// non-interactable but blocking group still receive them. Pointers are independent:
// several fingers can press, drag and release different elements in the same frame. Every
// handler call is an exception boundary.
#include "platform/scene/Object.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Platform {

class SceneObject;

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;   // pixels at density 1

    static EventSystem& Instance();

    // Distance in screen pixels a pointer must move from its press before a drag begins.
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // One frame of dispatch over Input::Pointers().
    void ProcessFrame();
    void Process(const std::vector<Input::PointerState>& pointers);
    // Ends every pointer as cancelled (pause, shutdown).
    void CancelAll();
    void Reset();

    bool IsPointerPressed(std::int64_t pointerId) const;
    // The object currently receiving drags from a pointer, or nullptr.
    SceneObject* DragTargetOf(std::int64_t pointerId) const;

    // Helpers the dispatch uses, public for tools and tests.
    static SceneObject* HitObjectAt(Vec2 screen);
    static SceneObject* FindHandler(SceneObject* from, PointerEventKind kind);
    // Delivers `kind` to every active, enabled handler component on `target`.
    static bool Send(SceneObject* target, PointerEventKind kind, const PointerEventData& data);

private:
    struct PointerRecord {
        std::int64_t id = 0;
        Vec2 position;
        Vec2 pressPosition;
        bool pressed = false;
        bool dragging = false;
        bool pastThreshold = false;
        bool eligibleForClick = false;
        Handle<SceneObject> press;
        Handle<SceneObject> rawPress;
        Handle<SceneObject> drag;
    };
    PointerEventData MakeData(const PointerRecord& r, Vec2 delta, SceneObject* hit) const;
    void Press(PointerRecord& r, const Input::PointerState& p);
    void Move(PointerRecord& r, Vec2 delta);
    void Release(PointerRecord& r, Vec2 delta, bool cancelled);

    float m_dragThreshold = kDefaultDragThreshold;
    std::unordered_map<std::int64_t, PointerRecord> m_pointers;
};

}  // namespace Platform
