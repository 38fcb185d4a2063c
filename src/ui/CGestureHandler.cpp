#include "ui/CGestureHandler.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEventSource.h"

namespace Tamsel::UI {

using Platform::PointerEventData;
using Platform::PointerEventKind;
using Platform::PointerEventSource;

namespace {
// Runs `f` when leaving the scope, also when a listener throws, so the handler's flags never stay
// stuck (a swipe flag left on would swallow every later tap).
template <class F>
class OnExit {
public:
    explicit OnExit(F f) : m_f(std::move(f)) {}
    ~OnExit() { m_f(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F m_f;
};
}  // namespace

CGestureHandler::CGestureHandler(Platform::SceneObject& gameObject) {
    PointerEventSource* source = gameObject.GetComponent<PointerEventSource>();
    if (!source) source = gameObject.AddComponent<PointerEventSource>();
    m_source = source;
}

// The subscriptions are members and unsubscribe themselves; declared out of line so the header
// needs no complete PointerEventSource.
CGestureHandler::~CGestureHandler() = default;

PointerEventSource* CGestureHandler::Source() const { return m_source.Get(); }

void CGestureHandler::Listen(Platform::Subscription& slot, PointerEventKind kind,
                             void (CGestureHandler::*reaction)(const PointerEventData&)) {
    if (slot.Active()) return;
    PointerEventSource* source = m_source.Get();
    if (!source) return;
    slot = source->Subscribe(kind, [this, reaction](const PointerEventData& d) { (this->*reaction)(d); });
}

void CGestureHandler::SetTappable() { Listen(m_click, PointerEventKind::PointerClick, &CGestureHandler::OnClick); }

void CGestureHandler::SetDraggable() {
    Listen(m_beginDrag, PointerEventKind::BeginDrag, &CGestureHandler::OnBeginDrag);
    Listen(m_drag, PointerEventKind::Drag, &CGestureHandler::OnDrag);
    Listen(m_endDrag, PointerEventKind::EndDrag, &CGestureHandler::OnEndDrag);
}

void CGestureHandler::SetPressable() {
    Listen(m_down, PointerEventKind::PointerDown, &CGestureHandler::OnPointerDown);
    Listen(m_up, PointerEventKind::PointerUp, &CGestureHandler::OnPointerUp);
}

void CGestureHandler::UpdateHandler(float dt) {
    if (!m_onDown) return;
    m_pressTime += dt;
    m_onPressing.Invoke(dt);
}

void CGestureHandler::OnClick(const PointerEventData& data) { m_onTap.Invoke(data.position); }

void CGestureHandler::OnBeginDrag(const PointerEventData& data) {
    m_isSwiping = true;
    m_onStartSwipe.Invoke(SwipeEventData(data.delta, data.position));
}

void CGestureHandler::OnDrag(const PointerEventData& data) { m_onSwiping.Invoke(SwipeEventData(data.delta, data.position)); }

void CGestureHandler::OnEndDrag(const PointerEventData& data) {
    OnExit done([this] { m_isSwiping = false; });
    m_onEndSwipe.Invoke(SwipeEventData(data.delta, data.position));
}

void CGestureHandler::OnPointerDown(const PointerEventData&) {
    m_onDown = true;
    m_onStartPress.Invoke();
}

// The press time is reset on every release, also when no end-press listener is registered, so a
// listener added later never receives the time of earlier presses.
void CGestureHandler::OnPointerUp(const PointerEventData&) {
    m_onDown = false;
    OnExit done([this] { m_pressTime = 0.0f; });
    if (!m_onEndPress.Empty()) m_onEndPress.Invoke(m_pressTime);
}

}  // namespace Tamsel::UI
