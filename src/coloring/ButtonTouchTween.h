#pragma once
// The short press animation of the colouring screen's buttons: the button jumps to scale 0.9 and
// a linear scale tween named "tw_touch" takes it back to 1 in 0.05 seconds on the owner's
// chainer, which then runs the press's action. One tween per button, made on its first press.
#include "platform/scene/SceneObject.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenScale.h"

#include <functional>
#include <map>
#include <memory>

namespace Fernlark::Coloring {

class ButtonTouchTween {
public:
    static constexpr const char* kTweenId = "tw_touch";
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kDuration = 0.05f;

    void Press(Platform::SceneObject& button, Tamsel::Tween::CTweenChainer& tweener, std::function<void()> onDone);

private:
    std::map<const Platform::SceneObject*, std::unique_ptr<Tamsel::Tween::CTweenScale>> m_tweens;
};

}  // namespace Fernlark::Coloring
