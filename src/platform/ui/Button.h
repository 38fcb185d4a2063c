#pragma once
// A clickable element: on a click (press and release on it without passing the drag threshold)
// it runs its `onClick` bindings from the scene file, then the listeners added in code — only
// when it is active, enabled, `interactable`, and every CanvasGroup above it is interactable.
// It needs a raycast-target graphic on its object or below it to be hit.
#include "platform/scene/Binding.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>
#include <vector>

namespace Platform {

// Like every selectable element it also handles down and up itself, so it is the press target of
// its own presses even inside an element that listens to pointers (a scroll strip): a drag that
// the strip takes over sends the button its up at once and cancels the click.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    FERN_COMPONENT(Button)
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    // Own flag and the groups above.
    bool IsInteractable() const;

    std::vector<Binding>& OnClickBindings() { return m_onClick; }
    [[nodiscard]] Subscription AddOnClick(std::function<void()> listener);

    // Runs the bindings and listeners as a click would (automation, keyboard).
    void Click();

    // Held by a pointer right now.
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override { m_pressed = false; }

private:
    bool m_interactable = true;
    bool m_pressed = false;
    std::vector<Binding> m_onClick;
    Signal<> m_listeners;
};

}  // namespace Platform
