#pragma once
// What every tween component stores besides its records: the tween id, and optionally another
// object to animate instead of its own.
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Tamsel::Tween {

struct TweenCommonData {
    FERN_RECORD(TweenCommonData)

    std::string m_id;
    Platform::Handle<Platform::SceneObject> m_otherTarget;
};

}  // namespace Tamsel::Tween
