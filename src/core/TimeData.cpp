#include "core/TimeData.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"  // completes the types the field codecs use

namespace Tamsel {

void TimeData::Describe(Platform::RecordBuilder<TimeData>& r) {
    r.Field("m_duration", &TimeData::m_duration);
    r.Field("m_delay", &TimeData::m_delay);
}

}  // namespace Tamsel
