#pragma once
// Scene-file bindings for the pointer events of any element:
//   { "type": "PointerBindings",
//     "onPress":     [ BINDING, ... ],   pointer down on the element or below it
//     "onRelease":   [ ... ],            pointer up (the element was the press target)
//     "onClick":     [ ... ],            press and release without passing the drag threshold
//     "onBeginDrag": [ ... ], "onDrag": [ ... ], "onEndDrag": [ ... ] }
// A BINDING is the form of Binding.h (target, method, component?, arg?); `"arg": {"element": true}`
// hands the element carrying these bindings to a method that takes an object. The element claims
// only the kinds it has bindings for, so a tap-only element inside a scrolling strip leaves drags
// to the strip; any drag binding claims the whole drag (begin, drag and end go to one element).
// Bindings run while the component is active and enabled, in the order written.
#include "platform/scene/Binding.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/PointerHandlers.h"

#include <vector>

namespace Platform {

class PointerBindings final : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler,
                              public IPointerKindFilter {
    FERN_COMPONENT(PointerBindings)
public:
    // The bindings of one kind (`Count` has none).
    std::vector<Binding>& Bindings(PointerEventKind kind);
    const std::vector<Binding>& Bindings(PointerEventKind kind) const;
    bool HandlesPointerKind(PointerEventKind kind) const override;

    void OnPointerDown(const PointerEventData&) override { Run(PointerEventKind::PointerDown); }
    void OnPointerUp(const PointerEventData&) override { Run(PointerEventKind::PointerUp); }
    void OnPointerClick(const PointerEventData&) override { Run(PointerEventKind::PointerClick); }
    void OnBeginDrag(const PointerEventData&) override { Run(PointerEventKind::BeginDrag); }
    void OnDrag(const PointerEventData&) override { Run(PointerEventKind::Drag); }
    void OnEndDrag(const PointerEventData&) override { Run(PointerEventKind::EndDrag); }

private:
    void Run(PointerEventKind kind);
    std::vector<Binding> m_none;

    std::vector<Binding> m_onPress, m_onRelease, m_onClick, m_onBeginDrag, m_onDrag, m_onEndDrag;
};

}  // namespace Platform
