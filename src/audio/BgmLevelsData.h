#pragma once
// One scene's music playlist (scene data).
#include "audio/BgmLevelData.h"

#include <vector>

namespace Tamsel::Audio {

struct BgmLevelsData {
    FERN_RECORD(BgmLevelsData)

    std::vector<BgmLevelData> m_bgmLevels;
};

}  // namespace Tamsel::Audio
