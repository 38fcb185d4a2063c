#pragma once
// The press effect of a menu button: the named tweens "tw_scale_down" (on press) and
// "tw_scale_normal" (on release) of the button's object and its children, each stopping
// whatever of them is running first.
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/PointerHandlers.h"
#include "tween/CTweenChainer.h"

#include <memory>

namespace Fernlark::Coloring {

class ButtonPressMenu : public Platform::Component, public Platform::IPointerDownHandler, public Platform::IPointerUpHandler {
    FERN_COMPONENT(ButtonPressMenu)
public:
    static constexpr const char* kScaleDown = "tw_scale_down";
    static constexpr const char* kScaleNormal = "tw_scale_normal";

    void Awake() override;
    void Update(float dt) override;
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;

    Tamsel::Tween::CTweenChainer* Tweener() const { return m_tweener.get(); }

private:
    void Play(const char* id);
    std::unique_ptr<Tamsel::Tween::CTweenChainer> m_tweener;
};

}  // namespace Fernlark::Coloring
