#pragma once
// Group opacity and input flags for a subtree: `alpha` multiplies through nested groups into
// every graphic below; `interactable` false makes buttons below ignore clicks; `blocksRaycasts`
// false makes nothing in the subtree catch pointers (they fall through to what is behind).
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Platform {

class CanvasGroup : public Component {
    FERN_COMPONENT(CanvasGroup)
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }

    // Whether every enabled group at or above `object` is interactable.
    static bool IsInteractableAt(const SceneObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace Platform
