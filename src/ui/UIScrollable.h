#pragma once
// A horizontally draggable strip kept within limits. The range comes from a reference element
// set in the scene: with half = |reference width - root width| / 2 the strip's x may run from
// -(half + reference x) to (half - reference x). Whenever the root's width changes (a rotation, a
// resized window) the range is recomputed and the strip jumps back to its left limit. There is no
// coasting.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "ui/CGestureHandler.h"

#include <memory>

namespace Tamsel::UI {

class UIScrollable : public Platform::Component {
    FERN_COMPONENT(UIScrollable)
public:
    void Start() override;
    void Update(float dt) override;

    // The element whose width and position define the range (set in the scene).
    void SetReference(Platform::SceneObject* reference) { m_reference = reference; }
    float Left() const { return m_left; }
    float Right() const { return m_right; }
    Platform::Vec2 LastDelta() const { return m_delta; }
    CGestureHandler* GestureHandler() const { return m_gestureHandler.get(); }

private:
    void OnStartSwipe(const SwipeEventData& ev);
    void OnSwiping(const SwipeEventData& ev);
    void OnEndSwipe(const SwipeEventData& ev);
    // The root element's width (the topmost object's when no canvas lies above).
    float RootWidth() const;

    Platform::Handle<Platform::SceneObject> m_reference;   // set in the scene
    std::unique_ptr<CGestureHandler> m_gestureHandler;
    float m_rootWidth = 0.0f;
    float m_left = 0.0f;
    float m_right = 0.0f;
    Platform::Vec2 m_delta;
    bool m_warnedNoReference = false;
};

}  // namespace Tamsel::UI
