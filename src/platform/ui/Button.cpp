#include "platform/ui/Button.h"

#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace Platform {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::m_interactable);
    t.Field("onClick", &Button::m_onClick);
    t.Method("Click", &Button::Click);
}

bool Button::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractableAt(GetSceneObject());
}

Subscription Button::AddOnClick(std::function<void()> listener) {
    const std::uint64_t id = m_nextListenerId++;
    m_listeners.push_back({id, std::move(listener)});
    Handle<Button> self(this);
    return Subscription([self, id] {
        if (Button* b = self.Get()) std::erase_if(b->m_listeners, [id](const Listener& l) { return l.id == id; });
    });
}

void Button::OnPointerDown(const PointerEventData&) { m_pressed = true; }
void Button::OnPointerUp(const PointerEventData&) { m_pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Click();
}

void Button::Click() {
    const std::string where = "Button.onClick (" + GetSceneObject().Path() + ")";
    Handle<Button> self(this);
    // Copies: a binding may load a scene, destroy this button or change its listeners.
    const std::vector<Binding> bindings = m_onClick;
    for (const Binding& b : bindings) ExceptionBoundary::Run(where, [&] { b.Invoke(); });
    if (!self.Get()) return;
    std::vector<std::uint64_t> ids;
    for (const auto& l : m_listeners) ids.push_back(l.id);
    for (std::uint64_t id : ids) {
        Button* me = self.Get();
        if (!me) return;
        auto it = std::find_if(me->m_listeners.begin(), me->m_listeners.end(), [id](const Listener& l) { return l.id == id; });
        if (it == me->m_listeners.end()) continue;
        auto cb = it->callback;
        ExceptionBoundary::Run(where, [&] { cb(); });
    }
}

}  // namespace Platform
