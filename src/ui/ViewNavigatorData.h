#pragma once
// A navigator's switch as scene data names it: the screen, show (true) or hide (false), and the
// sound played when the switch happens.
#include "audio/SfxData.h"
#include "platform/scene/FieldCodecs.h"

#include <string>

namespace Tamsel::UI {

struct ViewNavigatorData {
    FERN_RECORD(ViewNavigatorData)

    std::string m_viewId;
    bool m_flag = true;
    Audio::SfxData m_sfx;
};

}  // namespace Tamsel::UI
