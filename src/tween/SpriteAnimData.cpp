/*
 * Describes an animation frame's picture, duration and size limit to the record builder under
 * their scene field names.
 */
#include "tween/SpriteAnimData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void SpriteAnimData::Describe(Platform::RecordBuilder<SpriteAnimData>& r) {
    r.Field("m_sprite", &SpriteAnimData::m_sprite);
    r.Field("m_duration", &SpriteAnimData::m_duration);
    r.Field("m_maxSize", &SpriteAnimData::m_maxSize);
}

}  // namespace Tamsel::Tween
