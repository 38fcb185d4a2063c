/*
 * Binds three field names to the record's members, so scene data can fill each one by name.
 */
#include "tween/TweenData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void TweenData::Describe(Platform::RecordBuilder<TweenData>& r) {
    r.Field("m_tweenType", &TweenData::m_tweenType);
    r.Field("m_easeType", &TweenData::m_easeType);
    r.Field("m_timeData", &TweenData::m_timeData);
}

}  // namespace Tamsel::Tween
