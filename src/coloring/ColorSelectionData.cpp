/*
 * Binds the page list, and the colour list inside each page, to the field names under which the
 * scene stores them.
 */
#include "coloring/ColorSelectionData.h"

#include "platform/scene/FieldTable.h"

namespace Fernlark::Coloring {

void ColorSelectionData::ColorSelectionPage::Describe(Platform::RecordBuilder<ColorSelectionPage>& r) {
    r.Field("m_colors", &ColorSelectionPage::m_colors);
}

void ColorSelectionData::Describe(Platform::TypeBuilder<ColorSelectionData>& t) {
    t.Field("m_colorSelectionData", &ColorSelectionData::m_colorSelectionData);
}

}  // namespace Fernlark::Coloring
