/*
 * Pairs field names with member pointers for a colour and its timing.
 */
#include "tween/ColorData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Tween {

void ColorData::Describe(Platform::RecordBuilder<ColorData>& r) {
    r.Field("m_color", &ColorData::m_color);
    r.Field("m_tween", &ColorData::m_tween);
}

}  // namespace Tamsel::Tween
