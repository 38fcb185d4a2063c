#pragma once
// One entry of a scene's music playlist (scene data).
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Tamsel::Audio {

struct BgmLevelData {
    FERN_RECORD(BgmLevelData)

    BgmLevelData() = default;
    BgmLevelData(std::string name, std::int32_t loopCount, bool isFadeOnStart, float fadeSpeed)
        : m_name(std::move(name)), m_loopCount(loopCount), m_isFadeOnStart(isFadeOnStart), m_fadeSpeed(fadeSpeed) {}

    std::string m_name;
    // Number of plays; negative plays for ever; 0 never plays.
    std::int32_t m_loopCount = 0;
    bool m_isFadeOnStart = false;
    // Used as the delay in seconds before the track starts (a track always fades in at 1 volume
    // unit per second).
    float m_fadeSpeed = 0.0f;
};

}  // namespace Tamsel::Audio
