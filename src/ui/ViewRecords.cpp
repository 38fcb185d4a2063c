/*
 * Ties the members of the two view records to their names in scene data; a renamed string no
 * longer matches scenes that were stored with the old one.
 */
#include "ui/ViewData.h"
#include "platform/scene/FieldTable.h"
#include "ui/ViewNavigatorData.h"

namespace Tamsel::UI {

void ViewData::Describe(Platform::RecordBuilder<ViewData>& r) {
    r.Field("m_viewId", &ViewData::m_viewId);
    r.Field("m_isDefault", &ViewData::m_isDefault);
}

void ViewNavigatorData::Describe(Platform::RecordBuilder<ViewNavigatorData>& r) {
    r.Field("m_viewId", &ViewNavigatorData::m_viewId);
    r.Field("m_flag", &ViewNavigatorData::m_flag);
    r.Field("m_sfx", &ViewNavigatorData::m_sfx);
}

}  // namespace Tamsel::UI
