#pragma once
// A screen as scene data names it: its id and whether it is shown when the scene starts.
#include "platform/scene/FieldCodecs.h"

#include <string>

namespace Tamsel::UI {

struct ViewData {
    FERN_RECORD(ViewData)

    std::string m_viewId;
    bool m_isDefault = false;
};

}  // namespace Tamsel::UI
