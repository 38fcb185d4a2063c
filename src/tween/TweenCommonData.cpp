/*
 * Maps the shared id and optional other target of tween components to their scene field names.
 */
#include "tween/TweenCommonData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void TweenCommonData::Describe(Platform::RecordBuilder<TweenCommonData>& r) {
    r.Field("m_id", &TweenCommonData::m_id);
    r.Field("m_otherTarget", &TweenCommonData::m_otherTarget);
}

}  // namespace Tamsel::Tween
