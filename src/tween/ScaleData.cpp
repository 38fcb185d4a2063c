/*
 * Lists a scale segment's fields by name for the scene's field table.
 */
#include "tween/ScaleData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void ScaleData::Describe(Platform::RecordBuilder<ScaleData>& r) {
    r.Field("m_scale", &ScaleData::m_scale);
    r.Field("m_tween", &ScaleData::m_tween);
}

}  // namespace Tamsel::Tween
