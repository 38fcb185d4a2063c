#pragma once
// The highlight shown on the thumbnail being pressed; one for the whole screen. Its picture
// carries the tweens "tw_show" and "tw_hide". Shown, it is attached to the pressed thumbnail;
// hidden, it goes back to the parent it had at start.
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "tween/CTweenChainer.h"

#include <memory>

namespace Fernlark::Coloring {

class PressIndicator : public Platform::Component {
    FERN_COMPONENT(PressIndicator)
public:
    void InitIndicator();
    void UpdateIndicator(float dt);
    void Show(Platform::SceneObject* newParent);
    void Hide();
    // Back under its own parent at once (before the thumbnail it sits on is destroyed).
    void Park();
    bool IsShown() const { return m_shown; }

private:
    void ResetLook();

    Platform::Image* m_image = nullptr;
    std::unique_ptr<Tamsel::Tween::CTweenChainer> m_showTween;
    Platform::Handle<Platform::SceneObject> m_originalParent;
    bool m_shown = false;
};

}  // namespace Fernlark::Coloring
