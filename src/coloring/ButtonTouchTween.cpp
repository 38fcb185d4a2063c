/*
 * Replays one stored tween per button, looked up by the button's address. The chainer receives a
 * raw pointer to it, so this object has to outlive the animation.
 */
#include "coloring/ButtonTouchTween.h"

namespace Fernlark::Coloring {

void ButtonTouchTween::Press(Platform::SceneObject& button, Tamsel::Tween::CTweenChainer& tweener,
                             std::function<void()> onDone) {
    button.Rect().SetLocalScale(Platform::Vec2{kPressedScale, kPressedScale});
    auto& tween = m_tweens[&button];
    // The map lookup yields an empty pointer on a button's first press.
    if (!tween)
        tween = std::make_unique<Tamsel::Tween::CTweenScale>(kTweenId, button, Platform::Vec2{1, 1}, kDuration, 0.0f,
                                                             Tamsel::Tween::Easing::Linear,
                                                             Tamsel::Tween::TargetType::ElementRect);
    tween->Stop();
    tweener.PlayOnly({tween.get()}, std::move(onDone));
}

}  // namespace Fernlark::Coloring
