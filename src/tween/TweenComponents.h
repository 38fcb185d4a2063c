#pragma once
// Registers the tween library's scene components with their field tables: TweenMove, TweenFade,
// TweenColor, TweenRotation, TweenScale, TweenNumber, TweenSpriteAnim and TweenChainer.
namespace Platform {
class ComponentRegistry;
}

namespace Tamsel::Tween {

void RegisterTweenComponents(Platform::ComponentRegistry& registry);

}  // namespace Tamsel::Tween
