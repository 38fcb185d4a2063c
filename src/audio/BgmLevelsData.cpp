/*
 * Registers the playlist's single field, a list of records described by BgmLevelData.
 */
#include "audio/BgmLevelsData.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Audio {

void BgmLevelsData::Describe(Platform::RecordBuilder<BgmLevelsData>& r) { r.Field("m_bgmLevels", &BgmLevelsData::m_bgmLevels); }

}  // namespace Tamsel::Audio
