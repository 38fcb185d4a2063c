#pragma once
// The palette of the colour picker: pages of colours, set in the scene. Alpha values are ignored
// (a swatch and the picked colour always have alpha 1).
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <vector>

namespace Fernlark::Coloring {

class ColorSelectionData : public Platform::Component {
    FERN_COMPONENT(ColorSelectionData)
public:
    struct ColorSelectionPage {
        FERN_RECORD(ColorSelectionPage)
        std::vector<Platform::Color> m_colors;
    };

    const std::vector<ColorSelectionPage>& Pages() const { return m_colorSelectionData; }
    void SetPages(std::vector<ColorSelectionPage> pages) { m_colorSelectionData = std::move(pages); }

private:
    std::vector<ColorSelectionPage> m_colorSelectionData;
};

}  // namespace Fernlark::Coloring
