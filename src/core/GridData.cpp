#include "core/GridData.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"  // completes the types the field codecs use

namespace Tamsel {

void GridData::Describe(Platform::RecordBuilder<GridData>& r) {
    r.Field("m_row", &GridData::m_row);
    r.Field("m_col", &GridData::m_col);
}

}  // namespace Tamsel
