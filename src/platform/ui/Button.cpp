/*
 * Turns pointer clicks into calls: first the bindings held in the onClick field, then the
 * listeners added from code. Pointer clicks must pass IsInteractable(); Click() itself makes no
 * such check, so a direct call fires even on a disabled button.
 */
#include "platform/ui/Button.h"

#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"


namespace Platform {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::m_interactable);
    t.Field("onClick", &Button::m_onClick);
    t.Method("Click", &Button::Click);
}

bool Button::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractableAt(GetSceneObject());
}

Subscription Button::AddOnClick(std::function<void()> listener) { return m_listeners.Connect(std::move(listener)); }

void Button::OnPointerDown(const PointerEventData&) { m_pressed = true; }
void Button::OnPointerUp(const PointerEventData&) { m_pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Click();
}

void Button::Click() {
    const std::string where = "Button.onClick (" + GetSceneObject().Path() + ")";
    // Both the label and this handle are made before any binding runs; if one destroys the button,
    // the check below returns before m_listeners is touched.
    Handle<Button> self(this);
    // Copies: a binding may load a scene, destroy this button or change its listeners.
    const std::vector<Binding> bindings = m_onClick;
    for (const Binding& b : bindings) ExceptionBoundary::Run(where, [&] { b.Invoke(); });
    if (!self.Get()) return;
    m_listeners.EmitThrough([&where](const auto& call) { ExceptionBoundary::Run(where, call); });
}

}  // namespace Platform
