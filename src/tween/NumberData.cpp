/*
 * Pairs field names with member pointers; easing and timing are separate fields here, not one
 * TweenData.
 */
#include "tween/NumberData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void NumberData::Describe(Platform::RecordBuilder<NumberData>& r) {
    r.Field("m_from", &NumberData::m_from);
    r.Field("m_to", &NumberData::m_to);
    r.Field("m_easeType", &NumberData::m_easeType);
    r.Field("m_timeData", &NumberData::m_timeData);
}

}  // namespace Tamsel::Tween
