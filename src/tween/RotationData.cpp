/*
 * Binds the scene field names of a rotation segment to the members that hold them.
 */
#include "tween/RotationData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void RotationData::Describe(Platform::RecordBuilder<RotationData>& r) {
    r.Field("m_rotation", &RotationData::m_rotation);
    r.Field("m_tween", &RotationData::m_tween);
}

}  // namespace Tamsel::Tween
