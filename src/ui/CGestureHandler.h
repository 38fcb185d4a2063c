#pragma once
// Turns the platform's pointer events on one element into seven listener lists: tap, start of
// swipe, swiping, end of swipe, start of press, pressing, end of press.
//
// The handler does not decide what a tap or a drag is: the platform's event system does (a press
// and release on the same element within the drag threshold is a click; a press that moved beyond
// it is never one, and begins a drag for the nearest element that takes drags). Every click the
// platform reports is a tap.
//
// The handler is owned by the component that created it and lives as long as that component; it
// holds its registrations on the source as subscription tokens, so destroying the handler removes
// them and a source that goes first simply stops delivering.
#include "platform/os/Types.h"
#include "platform/scene/Object.h"
#include "platform/scene/Subscription.h"
#include "platform/ui/PointerEventData.h"
#include "ui/ListenerList.h"
#include "ui/SwipeEventData.h"

namespace Platform {
class PointerEventSource;
class SceneObject;
}  // namespace Platform

namespace Tamsel::UI {

using OnTap = ListenerList<Platform::Vec2>;
using OnStartSwipe = ListenerList<const SwipeEventData&>;
using OnSwiping = ListenerList<const SwipeEventData&>;
using OnEndSwipe = ListenerList<const SwipeEventData&>;
using OnStartPress = ListenerList<>;
using OnPressing = ListenerList<float>;
using OnEndPress = ListenerList<float>;

class CGestureHandler {
public:
    // Attaches to the object's pointer-event source, adding one to the object when it has none.
    // Registers for nothing yet.
    explicit CGestureHandler(Platform::SceneObject& gameObject);
    ~CGestureHandler();
    CGestureHandler(const CGestureHandler&) = delete;
    CGestureHandler& operator=(const CGestureHandler&) = delete;

    // Receive clicks / drag begin, drag and drag end / pointer press and release. Calling one of
    // them again does not register the same reaction twice.
    void SetTappable();
    void SetDraggable();
    void SetPressable();

    // Once per frame from the owner: while the pointer is down, adds dt to the press time and
    // calls the pressing listeners with dt.
    void UpdateHandler(float dt);

    // The listener lists (empty at creation): Add() joins one, Set() replaces it.
    OnTap& OnTapListeners() { return m_onTap; }
    OnStartSwipe& OnStartSwipeListeners() { return m_onStartSwipe; }
    OnSwiping& OnSwipingListeners() { return m_onSwiping; }
    OnEndSwipe& OnEndSwipeListeners() { return m_onEndSwipe; }
    OnStartPress& OnStartPressListeners() { return m_onStartPress; }
    OnPressing& OnPressingListeners() { return m_onPressing; }
    OnEndPress& OnEndPressListeners() { return m_onEndPress; }

    bool IsSwiping() const { return m_isSwiping; }
    bool IsOnDown() const { return m_onDown; }
    float PressTime() const { return m_pressTime; }
    // The source the handler listens to (null once it has been destroyed).
    Platform::PointerEventSource* Source() const;

    // The reactions, as the source calls them (public for tools and tests).
    void OnClick(const Platform::PointerEventData& data);
    void OnBeginDrag(const Platform::PointerEventData& data);
    void OnDrag(const Platform::PointerEventData& data);
    void OnEndDrag(const Platform::PointerEventData& data);
    void OnPointerDown(const Platform::PointerEventData& data);
    void OnPointerUp(const Platform::PointerEventData& data);

private:
    void Listen(Platform::Subscription& slot, Platform::PointerEventKind kind,
                void (CGestureHandler::*reaction)(const Platform::PointerEventData&));

    Platform::Handle<Platform::PointerEventSource> m_source;
    Platform::Subscription m_click, m_beginDrag, m_drag, m_endDrag, m_down, m_up;

    bool m_isSwiping = false;
    bool m_onDown = false;
    float m_pressTime = 0.0f;

    OnTap m_onTap;
    OnStartSwipe m_onStartSwipe;
    OnSwiping m_onSwiping;
    OnEndSwipe m_onEndSwipe;
    OnStartPress m_onStartPress;
    OnPressing m_onPressing;
    OnEndPress m_onEndPress;
};

}  // namespace Tamsel::UI
