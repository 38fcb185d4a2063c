#pragma once
// The six pointer-handler interfaces. A component that implements one receives that kind of
// event for its object's subtree: the EventSystem delivers each event to the nearest object at
// or above the hit graphic that has an active, enabled component implementing the kind, and to
// every such component on that object.
#include "platform/ui/PointerEventData.h"

namespace Platform {

// Implemented beside the handler interfaces by a component whose wishes change at run time: the
// event system treats it as a handler of `kind` only while this returns true.
class IPointerKindFilter {
public:
    virtual ~IPointerKindFilter() = default;
    virtual bool HandlesPointerKind(PointerEventKind kind) const = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Platform
