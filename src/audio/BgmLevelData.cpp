/*
 * Pairs each member of a playlist entry with a field name; a member added to the struct needs a
 * line here.
 */
#include "audio/BgmLevelData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Audio {

void BgmLevelData::Describe(Platform::RecordBuilder<BgmLevelData>& r) {
    r.Field("m_name", &BgmLevelData::m_name);
    r.Field("m_loopCount", &BgmLevelData::m_loopCount);
    r.Field("m_isFadeOnStart", &BgmLevelData::m_isFadeOnStart);
    r.Field("m_fadeSpeed", &BgmLevelData::m_fadeSpeed);
}

}  // namespace Tamsel::Audio
