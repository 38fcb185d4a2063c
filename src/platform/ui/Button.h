#pragma once
// A clickable element: on a click (press and release on it without passing the drag threshold)
// it runs its `onClick` bindings from the scene file, then the listeners added in code — only
// when it is active, enabled, `interactable`, and every CanvasGroup above it is interactable.
// It needs a raycast-target graphic on its object or below it to be hit.
#include "platform/scene/Binding.h"
#include "platform/scene/Component.h"
#include "platform/scene/Subscription.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>
#include <vector>

namespace Platform {

class Button : public Component, public IPointerClickHandler {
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

    void OnPointerClick(const PointerEventData& data) override;

private:
    bool m_interactable = true;
    std::vector<Binding> m_onClick;
    struct Listener {
        std::uint64_t id;
        std::function<void()> callback;
    };
    std::vector<Listener> m_listeners;
    std::uint64_t m_nextListenerId = 1;
};

}  // namespace Platform
