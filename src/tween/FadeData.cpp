/*
 * Pairs field names with member pointers for an alpha and its timing.
 */
#include "tween/FadeData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void FadeData::Describe(Platform::RecordBuilder<FadeData>& r) {
    r.Field("m_alpha", &FadeData::m_alpha);
    r.Field("m_tween", &FadeData::m_tween);
}

}  // namespace Tamsel::Tween
