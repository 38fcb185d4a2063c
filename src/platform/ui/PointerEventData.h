#pragma once
// What a pointer handler is told about one pointer event. Positions and movement are in screen
// pixels (origin bottom-left, y up). The object pointers are valid during the handler call only.
#include "platform/os/Types.h"

#include <cstdint>

namespace Platform {

class SceneObject;

enum class PointerEventKind { PointerDown = 0, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Count };

const char* PointerEventKindName(PointerEventKind kind);

struct PointerEventData {
    std::int64_t pointerId = 0;      // mouse = 0, each finger its own id
    Vec2 position;                   // now
    Vec2 delta;                      // movement since the previous frame, coalesced per frame
    Vec2 pressPosition;              // where the pointer went down
    bool dragging = false;           // a drag has begun for this press
    bool eligibleForClick = false;   // release will click if over the press target
    SceneObject* hitObject = nullptr;      // object of the topmost raycast target under the pointer
    SceneObject* pressObject = nullptr;    // press target fixed at press (receives up and click)
    SceneObject* rawPressObject = nullptr; // the object hit at press
    SceneObject* dragObject = nullptr;     // drag target fixed at press
};

}  // namespace Platform
