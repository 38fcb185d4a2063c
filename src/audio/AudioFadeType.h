#pragma once
// The fade a sound player is in. The values are stored in scene data.
#include <cstdint>

namespace Tamsel::Audio {

enum class AudioFadeType : std::int32_t { IN = 0, OUT = 1, NONE = 2 };

}  // namespace Tamsel::Audio
