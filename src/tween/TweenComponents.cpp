/*
 * Hands the tween library's component types to the registry the caller supplies. The list is
 * written out by hand, so a new component type needs its own include and its own Add line here.
 */
#include "tween/TweenComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "tween/TweenChainer.h"
#include "tween/TweenColor.h"
#include "tween/TweenFade.h"
#include "tween/TweenMove.h"
#include "tween/TweenNumber.h"
#include "tween/TweenRotation.h"
#include "tween/TweenScale.h"
#include "tween/TweenSpriteAnim.h"

namespace Tamsel::Tween {

void RegisterTweenComponents(Platform::ComponentRegistry& registry) {
    registry.Add<TweenMove>();
    registry.Add<TweenFade>();
    registry.Add<TweenColor>();
    registry.Add<TweenRotation>();
    registry.Add<TweenScale>();
    registry.Add<TweenNumber>();
    registry.Add<TweenSpriteAnim>();
    registry.Add<TweenChainer>();
}

}  // namespace Tamsel::Tween
