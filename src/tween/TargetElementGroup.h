#pragma once
// Drives an object's group opacity (CanvasGroup), adding one to the object when it has none.
// Writing a fade value first sets the group's interactable and blocks-raycasts flags, both true
// exactly when the value is at least 1, then the alpha: a group below full opacity takes no
// touches. Held by a handle: once the group is gone, reads give 0 and writes do nothing.
#include "platform/scene/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "tween/ITweenTarget.h"
#include "tween/ITweenTargetData.h"

#include <memory>

namespace Tamsel::Tween {

class TargetElementGroup : public ITweenTarget<TweenFadeData> {
public:
    explicit TargetElementGroup(Platform::CanvasGroup& group) : m_group(&group) {}
    static std::unique_ptr<TargetElementGroup> Create(Platform::SceneObject& go);

    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(const TweenFadeData& data) override;

private:
    Platform::Handle<Platform::CanvasGroup> m_group;
};

}  // namespace Tamsel::Tween
