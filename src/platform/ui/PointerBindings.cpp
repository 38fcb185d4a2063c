/*
 * Runs the lists of bindings that a scene attaches to pointer events. Each event handler passes
 * its kind to Run, which looks the list up through Bindings and invokes it in order.
 * HandlesPointerKind reads the same lists to say which events the element wants.
 */
#include "platform/ui/PointerBindings.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void PointerBindings::Describe(TypeBuilder<PointerBindings>& t) {
    t.Field("onPress", &PointerBindings::m_onPress);
    t.Field("onRelease", &PointerBindings::m_onRelease);
    t.Field("onClick", &PointerBindings::m_onClick);
    t.Field("onBeginDrag", &PointerBindings::m_onBeginDrag);
    t.Field("onDrag", &PointerBindings::m_onDrag);
    t.Field("onEndDrag", &PointerBindings::m_onEndDrag);
}

const std::vector<Binding>& PointerBindings::Bindings(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::PointerDown: return m_onPress;
        case PointerEventKind::PointerUp: return m_onRelease;
        case PointerEventKind::PointerClick: return m_onClick;
        case PointerEventKind::BeginDrag: return m_onBeginDrag;
        case PointerEventKind::Drag: return m_onDrag;
        case PointerEventKind::EndDrag: return m_onEndDrag;
        case PointerEventKind::Count: break;
    }
    // Reached for Count; an empty member gives the returned reference something to refer to.
    return m_none;
}

std::vector<Binding>& PointerBindings::Bindings(PointerEventKind kind) {
    // Reuses the const lookup so the mapping from kind to list exists once. Casting const away is
    // valid because this overload runs only on a non-const object.
    return const_cast<std::vector<Binding>&>(static_cast<const PointerBindings&>(*this).Bindings(kind));
}

bool PointerBindings::HandlesPointerKind(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::BeginDrag:
        case PointerEventKind::Drag:
        case PointerEventKind::EndDrag:
            // With only onDrag filled, BeginDrag and EndDrag are claimed as well.
            return !m_onBeginDrag.empty() || !m_onDrag.empty() || !m_onEndDrag.empty();
        default: return !Bindings(kind).empty();
    }
}

void PointerBindings::Run(PointerEventKind kind) {
    // Tested once per event: a binding that disables the component does not stop the ones after
    // it.
    if (!IsActiveAndEnabled()) return;
    // By index: a bound method may add to the list; drags run every frame, so no copy.
    const std::vector<Binding>& bindings = Bindings(kind);
    for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].Invoke();
}

}  // namespace Platform
