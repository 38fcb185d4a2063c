#pragma once
// One sound request as scene data stores it: which clip, how often, after what delay, and whether
// it fades in, must be unique, or stops the clip instead of playing it.
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Tamsel::Audio {

struct SfxData {
    FERN_RECORD(SfxData)

    SfxData() = default;
    explicit SfxData(std::string sfxName) : m_sfxName(std::move(sfxName)) {}

    std::string m_sfxName;
    // Extra repetitions after the first play; negative repeats for ever.
    std::int32_t m_loopCount = 0;
    // Fade in from silence on every start.
    bool m_isFadeOnPlay = false;
    // Seconds before the first start.
    float m_delay = 0.0f;
    // Do not start while a clip of this name is playing.
    bool m_shouldUnique = false;
    // Stop the named clip instead of playing it.
    bool m_shouldStop = false;
};

}  // namespace Tamsel::Audio
