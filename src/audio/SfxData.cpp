/*
 * Binds the members of a sound request to their field names, so that a record can be filled and
 * read by name.
 */
#include "audio/SfxData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Audio {

void SfxData::Describe(Platform::RecordBuilder<SfxData>& r) {
    r.Field("m_sfxName", &SfxData::m_sfxName);
    r.Field("m_loopCount", &SfxData::m_loopCount);
    r.Field("m_isFadeOnPlay", &SfxData::m_isFadeOnPlay);
    r.Field("m_delay", &SfxData::m_delay);
    r.Field("m_shouldUnique", &SfxData::m_shouldUnique);
    r.Field("m_shouldStop", &SfxData::m_shouldStop);
}

}  // namespace Tamsel::Audio
