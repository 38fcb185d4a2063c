/*
 * Pairs field names with member pointers for the loop count and type.
 */
#include "tween/LoopData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void LoopData::Describe(Platform::RecordBuilder<LoopData>& r) {
    r.Field("m_loopCount", &LoopData::m_loopCount);
    r.Field("m_loopType", &LoopData::m_loopType);
}

}  // namespace Tamsel::Tween
