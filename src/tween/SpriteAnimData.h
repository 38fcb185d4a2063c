#pragma once
// One frame of a frame animation: its picture, how long it shows, and an optional largest side
// (above 0: the frame is shown at its natural size, scaled down to fit that many units).
#include "platform/media/Sprite.h"
#include "platform/scene/TypeInfo.h"

#include <memory>

namespace Tamsel::Tween {

struct SpriteAnimData {
    FERN_RECORD(SpriteAnimData)

    std::shared_ptr<Platform::Sprite> m_sprite;
    float m_duration = 0.0f;
    float m_maxSize = 0.0f;
};

}  // namespace Tamsel::Tween
