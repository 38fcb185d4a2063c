/*
 * Pairs field names with member pointers for a position and its timing.
 */
#include "tween/MoveData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void MoveData::Describe(Platform::RecordBuilder<MoveData>& r) {
    r.Field("m_pos", &MoveData::m_pos);
    r.Field("m_tween", &MoveData::m_tween);
}

}  // namespace Tamsel::Tween
